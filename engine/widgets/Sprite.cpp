/*
 * Turns a named drawing into patches. Build looks the drawing up, snaps the widget's rectangle to
 * pixels, lays it out as one patch or as nine slices, cuts those to the fill, adds the surround,
 * and then shades and leans the lot. The steps hand on one list of patches, so their order decides
 * what each affects.
 */
#include "engine/widgets/Sprite.h"

#include "engine/core/Misses.h"
#include "engine/render/Texture.h"
#include "engine/scene/BehaviourType.h"
#include "engine/widgets/paint/SpriteSheets.h"

namespace Flint {

FLINT_REGISTER(Sprite);

bool Sprite::Exists(std::string_view name) {
    return SpriteSheets::Shared().Find(name) != nullptr;
}

Vec2 Sprite::Measure() {
    const Vec2 size = GrownSize();
    if (size.x > 0 && size.y > 0) return size;
    const SpriteDrawing* drawing = SpriteSheets::Shared().Find(ShownName());
    if (!drawing) return size;
    const Vec2 own = drawing->ViewBox.Size();
    // One given axis scales the other to keep the proportions: a 100 x 50 drawing with a width of
    // 200 and no height becomes 200 x 100. With neither given, the factor is 1.
    return own * (size.x > 0 ? size.x / own.x : size.y > 0 ? size.y / own.y : 1);
}

void Sprite::AddState(Fingerprint& state) {
    // ShownName covers both names, so changing Name while StandIn is set does not cause a rebuild.
    state.Add(ShownName(), Fill, Towards, BottomTint, Slant, Detail);
}

void Sprite::Build(std::vector<Patch>& patches) {
    const SpriteDrawing* drawing = SpriteSheets::Shared().Find(ShownName());
    if (!drawing && !ShownName().empty()) Misses::Note("sprite", ShownName());
    // With a Fill of 0 the surround is left out too.
    if (!drawing || Fill <= 0) return;

    const Rect exact = LocalRect();
    const Vec2 corner = Canvas::Snapped(exact.Min());
    // Corner and size are snapped separately, so that the size does not depend on where the corner
    // falls. The lower limit of one pixel keeps a thin sprite from vanishing.
    const Rect area =
        Rect::FromCorners(corner, corner + glm::max(Canvas::Snapped(exact.Size()), 1 / Canvas::PixelsPerUnit()));
    if (drawing->Border > 0) {
        AddSlices(*drawing, area, patches);
    } else {
        AddWhole(*drawing, area, patches);
    }

    if (Fill < 1) CutToFill(area, patches);
    // Added after the cut, so that a partial fill leaves the surround whole, and before the loop,
    // so that it takes the same gradient and lean.
    if (Surround != Vec2()) AddSurround(area, patches);
    for (Patch& patch : patches) {
        if (BottomTint) patch.Shade(area.Max().y, Tint, area.y, *BottomTint);
        // A Slant of 0 stands a leaning drawing upright; only an unset one falls back on the
        // drawing's own.
        patch.Slant(Slant.value_or(drawing->Slant), area.Center().y);
    }
}

bool Sprite::EndsAtItsEdge(const SpriteDrawing& drawing) const {
    return drawing.Soft || Surround != Vec2();
}

void Sprite::AddWhole(const SpriteDrawing& drawing, const Rect& area, std::vector<Patch>& patches) const {
    const Vec2 wanted = drawing.Soft ? drawing.ViewBox.Size() : area.Size() * Canvas::PixelsPerUnit() * Detail;
    const bool toEdge = EndsAtItsEdge(drawing);
    const Atlas::Region& region = SpriteSheets::Shared().Packed(drawing, wanted, toEdge);
    const Vec2 pixels = region.Pixels.Size();

    // A sharp sprite takes in a pixel of the clear margin, which smooths its edge when it leans or turns. One that
    // ends at its edge stops at the centres of its outermost pixels.
    const Vec2 fringe(toEdge ? -0.5f : 1.f);
    // One texel's size in the widget's units, to match the one-texel fringe in the UVs; the
    // picture would shrink slightly if only one of the two grew.
    const Vec2 outset = toEdge ? Vec2() : area.Size() / pixels;
    const Rect shown = Rect::FromCorners(area.Min() - outset, area.Max() + outset);
    Patch& patch = patches.emplace_back(region.Page, shown,
                                        Rect::FromCorners(region.Uv(-fringe), region.Uv(pixels + fringe)), Tint);
    region.LeaveOutClearEdges(shown, -fringe, patch);
}

void Sprite::AddSlices(const SpriteDrawing& drawing, const Rect& area, std::vector<Patch>& patches) const {
    const float density = Canvas::PixelsPerUnit() * Detail;
    const Atlas::Region& region =
        SpriteSheets::Shared().Packed(drawing, drawing.ViewBox.Size() * density, EndsAtItsEdge(drawing));
    const Vec2 pixels = region.Pixels.Size();
    const Vec2 borderPixels(std::ceil(drawing.Border * density));
    // Half the area is the limit. A Border of 5 at density 1.5 rounds up to 8 pixels, or 5.33
    // units, but an area 8 wide allows only 4. The UVs follow this reduced border, so small
    // sprites crop their corners instead of squeezing them.
    const Vec2 border = glm::min(borderPixels / density, area.Size() / 2.f);

    const float fringe = EndsAtItsEdge(drawing) ? -0.5f : 1.f;
    const Vec2 outset(std::max(fringe, 0.f) / density);

    const Vec2 edges[] = {area.Min() - outset, area.Min() + border, area.Max() - border, area.Max() + outset};
    const Vec2 uvs[] = {region.Uv(Vec2(-fringe)), region.Uv(border * density), region.Uv(pixels - border * density),
                        region.Uv(pixels + fringe)};
    // The middle is solid when every texel that smoothing may reach from inside it is, one beyond its edge included.
    const Vec2 middleFrom = border * density;
    // With 8 texels of border, an inset of 6 passes and one of 8 does not.
    const bool solidMiddle = region.SolidInset && float(*region.SolidInset + 1) <= std::min(middleFrom.x, middleFrom.y);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto cell = [&](const Vec2* lines) {
                return Rect::FromCorners({lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y});
            };
            // WidgetBatch may drop whatever lies under a Solid patch, so a wrong flag here would
            // leave gaps in the picture.
            patches.emplace_back(region.Page, cell(edges), cell(uvs), Tint).Solid =
                solidMiddle && row == 1 && column == 1;
        }
    }
}

void Sprite::AddSurround(const Rect& area, std::vector<Patch>& patches) const {
    // Eight cells round the sprite's own, on shared lines, so that every edge that two of them have in common ends
    // in corners of both.
    const Vec2 lines[] = {area.Min() - Surround, area.Min(), area.Max(), area.Max() + Surround};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1) continue;
            const Rect cell =
                Rect::FromCorners({lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y});
            patches.push_back(SolidPatch(cell, Tint));
        }
    }
}

void Sprite::CutToFill(const Rect& area, std::vector<Patch>& patches) const {
    // Relies on the two round directions coming last in the enum, and the table below on the first
    // four keeping their order.
    if (Towards >= FillDirection::Clockwise) return CutToWedge(area.Center(), patches);

    const Vec2 directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const Vec2 direction = directions[int(Towards)];
    for (Patch& patch : patches)
        patch.Cut(area.Center() + direction * area.Size() * (Fill - 0.5f), -direction);
}

void Sprite::CutToWedge(Vec2 center, std::vector<Patch>& patches) const {
    const Vec2 firstHalf(Towards == FillDirection::Clockwise ? 1 : -1, 0);
    const float angle = Fill * 2 * Pi;
    // Points from the hand back over the part already swept. Clockwise, a Fill of 0.25 gives (0,
    // 1), which leaves the upper right quarter; 0.75 gives (0, -1), which leaves the lower left
    // quarter beside the whole right half.
    const Vec2 behindHand(-std::cos(angle) * firstHalf.x, std::sin(angle));

    // More than half a turn is not convex: it is the whole first half and a wedge of the second.
    const bool overHalf = Fill > 0.5f;
    // The list is emptied first because one patch may come back as two, and adding to it while
    // walking it would invalidate the loop.
    for (Patch& patch : std::exchange(patches, {})) {
        if (overHalf) patches.emplace_back(patch).Cut(center, firstHalf);
        patch.Cut(center, overHalf ? -firstHalf : firstHalf);
        patch.Cut(center, behindHand);
        patches.push_back(patch);
    }
}

} // namespace Flint
