/*
 * Clones a template into a grid and scrolls the list to a given item. Items are added through
 * Append, and Rearrange then lays out the grid and returns to the start once per batch. ScrollTo
 * works in the scroll view's own coordinates: it finds the wanted place, limits it to the view and
 * the content, and then jumps or springs there.
 */
#include "ui/framework/VorScrollView.h"

namespace Vorlane {

using namespace Flint;

namespace {

constexpr float SpringStrength = 8;
constexpr float NegligibleMoveSq = 0.001f;

/// Of an item that is larger than the view, the left and the top edge stay in it.
Vec2 KeptInside(Vec2 center, Vec2 halfSize, const Rect& view) {
    const Vec2 lowest = view.Min() + halfSize;
    const Vec2 highest = view.Max() - halfSize;
    // The order of min and max decides which edge wins. In a view from 0 to 100, an item of 140 by
    // 140 gets its center at x 70 and y 30, so its left edge is at 0 and its top at 100.
    return {std::max(std::min(center.x, highest.x), lowest.x), std::min(std::max(center.y, lowest.y), highest.y)};
}

/// The further move that leaves no gap between the content and the view's edges, or else none at its top or left.
Vec2 GapCorrection(const Rect& content, const Rect& view) {
    // How far the content may overhang the view; 0 on an axis where it fits.
    const Vec2 excess = glm::max(content.Size() - view.Size(), 0.f);
    Vec2 correction =
        glm::max(view.Min() - excess - content.Min(), 0.f) - glm::max(content.Max() - view.Max() - excess, 0.f);
    // Content that ends below the view's top is pulled up to it, replacing the correction above.
    if (content.Max().y < view.Max().y) {
        correction.y = view.Max().y - content.Max().y;
    } else if (content.x > view.x) {
        correction.x = view.x - content.x;
    }
    return correction;
}

} // namespace

// The members are initialized from one another, so their declaration order matters. "Grid" must
// have a first child to serve as the template.
VorScrollView::VorScrollView(const ObjectRef& object, std::string_view path)
    : mScroll(object->Find<Flint::ScrollView>(path)),
      mGrid(mScroll->Object().Find<Grid>("Grid")),
      mGridTm(mGrid->Object()),
      mTemplateItem(mGridTm->ChildAt(0)) {
    mGrid->HideInactive = true;
    mTemplateItem->SetActive(false);
}

void VorScrollView::Add(int count, const std::function<void(int, const ObjectRef&)>& fill) {
    for (int index = 0; index < count; ++index)
        Append([&](const ObjectRef& item) { fill(index, item); });
    Rearrange();
}

VorScrollView::ObjectRef VorScrollView::AddItem() {
    const ObjectRef item = Append([](const ObjectRef&) {});
    Rearrange();
    return item;
}

VorScrollView::ObjectRef VorScrollView::Append(const std::function<void(const ObjectRef&)>& fill) {
    // Filled before it joins the grid, so that the grid never lays out a half-made item.
    const ObjectRef item = mTemplateItem->Clone();
    item->SetActive(true);
    fill(item);
    item->SetParent(mGridTm);
    return item;
}

void VorScrollView::Rearrange() {
    mGrid->Reposition();
    mScroll->ResetPosition();
}

void VorScrollView::Clear(bool reposition) {
    for (const ObjectRef& item : mGridTm->Children()) {
        if (item == mTemplateItem) continue;
        item->SetActive(false);
        // Detached first, so that the layout below no longer finds it among the grid's children.
        item->SetParent(nullptr);
        item->Destroy();
    }
    if (reposition) Rearrange();
}

void VorScrollView::ScrollTo(const ObjectRef& item, float ratio, bool instantly) {
    const std::optional<Rect> bounds = item ? Widget::BoundsOf(*item, mScroll->Object()) : std::nullopt;
    if (!bounds) return;

    const Rect view = mScroll->LocalRect();
    // Nearest starts from the item's present center, so an item already in view does not move.
    const Vec2 wanted = ratio == Nearest ? bounds->Center() : view.Min() + view.Size() * ratio;
    // In a view from 0 to 100, an item 20 high at ratio 1 wants its center at 100 and is held at
    // 90.
    Vec2 move = KeptInside(wanted, bounds->Size() / 2.f, view) - bounds->Center();
    if (ratio != Nearest) {
        const Rect content = mScroll->ContentBounds();
        move += GapCorrection(Rect::FromCorners(content.Min() + move, content.Max() + move), view);
    }
    // Drops the part of the move across the scroll direction.
    move *= mScroll->Horizontal ? Vec2(1, 0) : Vec2(0, 1);
    // Compares squared lengths, so moves up to about 0.03 units are skipped.
    if (glm::dot(move, move) <= NegligibleMoveSq) return;

    if (instantly) {
        mScroll->MoveRelative(move);
    } else {
        mScroll->SpringBy(move, SpringStrength);
    }
}

} // namespace Vorlane
