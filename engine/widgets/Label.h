#pragma once

#include "engine/widgets/Widget.h"
#include "engine/widgets/text/Fonts.h"
#include "engine/widgets/text/TextLayout.h"

namespace Flint {

/// Shows a text in one of the styles of content/fonts.xml. `Size` is the room that the text shrinks to fit, and the
/// pivot also aligns its lines.
class Label : public Widget {
public:
    /// Places between characters; the caret stands at `To`.
    struct Selection {
        size_t From = 0;
        size_t To = 0;
    };

    std::string Text;
    std::string Style;
    /// 0 takes the style's.
    float FontSize = 0;
    /// None is the default font.
    std::shared_ptr<const Flint::Font> Font;
    /// Breaks lines at the width before shrinking.
    bool Wrap = false;
    /// Reads "[RRGGBB]" and "[-]" as colours. Off for what players wrote.
    bool Markup = true;
    /// Set by a text input while it has the focus.
    std::optional<Selection> Caret;

    /// About the pivot, without `Offset`.
    const TextLayout& Layout();

protected:
    Vec2 Measure() override;
    void AddState(Fingerprint& state) override;
    void Build(std::vector<Patch>& patches) override;

private:
    uint64_t LayoutState() const;
    void AddGlyphs(const TextStyle& style, bool outline, std::vector<Patch>& patches) const;
    Patch CaretPatch(const TextStyle& style, const Selection& caret) const;

    TextLayout mLayout;
    uint64_t mLayoutState = 0;

    FLINT_BEHAVIOUR(Label, Widget, Text, Style, FontSize, Font, Wrap, Markup)
};

} // namespace Flint
