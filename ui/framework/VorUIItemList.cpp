/*
 * Resolves paths to objects once, and marks one of them as the selected tab by scale and tint.
 */
#include "ui/framework/VorUIItemList.h"

#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"

namespace Vorlane {

using namespace Flint;

VorUIItemList::VorUIItemList(const ObjectRef& parent, const std::vector<std::string>& paths) {
    // A miss still takes its place in the list, so an index here matches the index in `paths`.
    for (const std::string& path : paths)
        mUIList.push_back(parent->Find(path));
}

void VorUIItemList::ScaleTabLabel(int selectedIndex) const {
    constexpr Color Unselected = Color::FromHex(0x767676);
    for (int i = 0; i < Count(); ++i) {
        const ObjectRef& tab = mUIList[i];
        if (!tab) continue;
        // An index outside the list, such as -1, leaves every tab grey.
        const Color color = i == selectedIndex ? Color::White() : Unselected;
        tab->SetLocalScale(i == selectedIndex ? VorUIUtil::TabLabelScaler : Vec3(1));
        if (const Ref<Label> label = tab->GetInChildren<Label>()) label->Tint = color;

        Ref<Sprite> sprite = tab->GetInChildren<Sprite>();
        // A tab without a sprite of its own tints the first one found under its parent.
        if (!sprite && tab->Parent()) sprite = tab->Parent()->GetInChildren<Sprite>();
        if (sprite) sprite->Tint = color;
    }
}

} // namespace Vorlane
