/*
 * Places the children around the cell that the pivot picks, measured over the rows and columns in
 * use.
 */
#include "engine/widgets/Grid.h"

#include "engine/scene/BehaviourType.h"

namespace Flint {

FLINT_REGISTER(Grid);

void Grid::OnCreate() {
    // A call that came before creation is not repeated.
    if (!mRepositioned) Reposition();
}

void Grid::Reposition() {
    mRepositioned = true;
    std::vector<Ref<SceneObject>> items = Object().Children();
    if (HideInactive) std::erase_if(items, [](const auto& item) { return !item->ActiveSelf(); });
    const int count = int(items.size());
    if (count == 0) return;

    // No more columns than items, or empty cells would push the pivot aside.
    const int columns = Columns > 0 ? std::min(Columns, count) : count;
    const int lastRow = (count - 1) / columns;
    const Vec2 share = ShareOf(Pivot);
    // Five items in three columns, centred: the origin is (1, 0.5) cells, so the first lands at
    // (-100, 50) with cells of 100.
    const Vec2 origin(float(columns - 1) * share.x, float(lastRow) * (1 - share.y));
    for (int i = 0; i < count; ++i) {
        const Vec2 place = (Vec2(i % columns, i / columns) - origin) * Cell;
        items[i]->SetLocalPosition({place.x, -place.y, items[i]->LocalPosition().z});
    }
}

} // namespace Flint
