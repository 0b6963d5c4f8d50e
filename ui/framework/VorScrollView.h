#pragma once

#include "engine/widgets/Grid.h"
#include "engine/widgets/ScrollView.h"

namespace Vorlane {

/// Fills a scroll view with clones of an item: the first child of its child "Grid", which stays hidden. A screen keeps
/// one for each of its lists.
class VorScrollView {
public:
    using ObjectRef = Flint::Ref<Flint::SceneObject>;

    /// As a ratio: move the item no further than into view.
    static constexpr float Nearest = -1;

    VorScrollView(const ObjectRef& object, std::string_view path);

    Flint::Ref<Flint::ScrollView> ScrollView() const { return mScroll; }

    /// Appends an item for each element, calling `fill(index, element, item)`, and goes back to the list's start.
    template <std::ranges::input_range Elements, class Fill>
    void Add(const Elements& elements, Fill fill) {
        int index = 0;
        for (const auto& element : elements)
            Append([&](const ObjectRef& item) { fill(index++, element, item); });
        Rearrange();
    }
    void Add(int count, const std::function<void(int index, const ObjectRef& item)>& fill);
    ObjectRef AddItem();
    void Clear(bool reposition);
    void SetGridSize(float cellWidth, float cellHeight) { mGrid->Cell = {cellWidth, cellHeight}; }

    /// Brings the item to a place in the view, from 0 at its bottom left to 1, as far as the list allows.
    void ScrollTo(const ObjectRef& item, float ratio, bool instantly);
    void EnsureVisible(const ObjectRef& item) { ScrollTo(item, Nearest, false); }

protected:
    ObjectRef Append(const std::function<void(const ObjectRef& item)>& fill);
    void Rearrange();

    Flint::Ref<Flint::ScrollView> mScroll;
    Flint::Ref<Flint::Grid> mGrid;
    ObjectRef mGridTm;
    ObjectRef mTemplateItem;
};

} // namespace Vorlane
