/*
 * Loads the SVG sheets of a folder and turns their symbols into pictures in the atlas. The
 * constructor indexes every element that has an id, and every symbol as a sprite. Packed asks the
 * atlas for a sprite at a pixel size, and only when it is not there yet does the Flattener write
 * the symbol out as a document of its own for the rasteriser. Links are looked up at that point,
 * after all sheets are loaded, so a sprite may use what another sheet defines.
 */
#include "engine/widgets/paint/SpriteSheets.h"

#include "engine/widgets/paint/Fingerprint.h"
#include "engine/widgets/text/Face.h"
#include "engine/widgets/text/Fonts.h"
#include "engine/widgets/text/TextLayout.h"

#include <fmt/format.h>

#include <set>

namespace Flint {

/// Writes a symbol out as SVG that the rasteriser understands, which knows neither `<use>` nor `<text>`.
class SpriteSheets::Flattener {
public:
    explicit Flattener(const SpriteSheets& sheets) : mSheets(sheets) {}

    // The shapes are written first because that also collects the paints they link to, which the
    // document then lists ahead of them. The view box's corner is moved to zero before scaling: a
    // box 24 wide drawn at 48 pixels is scaled by 2. Width and height scale separately. The text
    // gathers in members, so a Flattener serves for one document.
    std::string Document(const SpriteDrawing& sprite, int width, int height) {
        for (const XmlElement& child : sprite.Symbol.Children())
            Write(child, mShapes, 0);
        const Rect& box = sprite.ViewBox;
        return fmt::format(R"svg(<svg width="{}" height="{}"><defs>{}</defs>)svg"
                           R"svg(<g transform="scale({:f} {:f}) translate({:f} {:f})">{}</g></svg>)svg",
                           width, height, mPaints, float(width) / box.width, float(height) / box.height, -box.x, -box.y,
                           mShapes);
    }

private:
    // Counts steps down to children as well as through uses, so plain nesting in a sheet has the
    // same limit.
    static constexpr int DeepestNesting = 32;

    void Write(const XmlElement& element, std::string& out, int depth) {
        if (depth > DeepestNesting) element.Fail("uses itself");
        const std::string_view name = element.Name();
        const bool isUse = name == "use";
        const std::string_view tag = isUse || name == "symbol" ? "g" : name == "text" ? "path" : name;

        // The tint must be set before the attributes are built, as it also colours the element's
        // own fill, and it is put back at the end so that siblings do not take it over.
        const Color outerTint = std::exchange(mTint, mTint * element.Get("data-tint", Color::White()));
        // Building the attributes may append a paint to this same output, so it has to be done
        // before the tag is begun.
        std::string attributes = Attributes(element);
        if (name == "text") attributes += fmt::format(R"( d="{}")", Lettering(element));
        out += fmt::format("<{}{}>", tag, attributes);
        if (isUse) {
            // The offset has a group of its own inside the one with the use's attributes, so a
            // transform on the use applies to the offset too.
            out += fmt::format(R"svg(<g transform="translate({:f} {:f})">)svg", element.Get("x", 0.f),
                               element.Get("y", 0.f));
            Write(Definition(element, element.Get("href")), out, depth + 1);
            out += "</g>";
        }
        for (const XmlElement& child : element.Children())
            Write(child, out, depth + 1);
        out += fmt::format("</{}>", tag);
        mTint = outerTint;
    }

    std::string Attributes(const XmlElement& element) {
        constexpr std::string_view Url = "url(";
        std::string text;
        for (const auto [name, value] : element.Attributes()) {
            // From "url(#glow)", ten characters long, this takes the five after the bracket:
            // "#glow".
            if (value.starts_with(Url)) AddPaint(element, value.substr(Url.size(), value.size() - Url.size() - 1));
            text += fmt::format(R"( {}="{}")", name, name == "fill" ? Tinted(value) : std::string(value));
        }
        return text;
    }

    // Fills such as "none" or a link stay as they are. The tint's alpha is not written out, only
    // its colour.
    std::string Tinted(std::string_view fill) const {
        if (mTint == Color::White() || !fill.starts_with('#')) return std::string(fill);
        const bool isShort = fill.size() == std::string_view("#RGB").size();
        Color color;
        // Each digit of the short form is doubled, so "#F80" is read as "#FF8800".
        Parse(isShort ? fmt::format("#{0}{0}{1}{1}{2}{2}", fill[1], fill[2], fill[3]) : std::string(fill), color);
        const Color32 tinted = Color32::From(color * mTint);
        return fmt::format("#{:02X}{:02X}{:02X}", tinted.r, tinted.g, tinted.b);
    }

    void AddPaint(const XmlElement& user, std::string_view link) {
        // The link is noted before its definition is written, so a paint that several shapes share
        // is written once, and one that links back to itself comes to an end.
        if (mLinked.emplace(link).second) Write(Definition(user, link), mPaints, 0);
    }

    const XmlElement& Definition(const XmlElement& user, std::string_view link) const {
        const auto found = mSheets.mDefinitions.find(link.substr(link.starts_with('#') ? 1 : 0));
        if (found == mSheets.mDefinitions.end()) user.Fail(fmt::format("no sheet defines {}", link));
        return found->second;
    }

    // Sets the text in the default font and returns its outlines as path data. Only the horizontal
    // place of a glyph is used, so all letters stand at the element's y.
    static std::string Lettering(const XmlElement& text) {
        const float size = text.Get<float>("font-size");
        // The layout takes spacing as a share of the font size: 2 at size 20 becomes 0.1.
        const TextLayout layout(ParseMarkup(text.Body()), Fonts::Shared().Default(),
                                {.FontSize = size, .Spacing = text.Get("letter-spacing", 0.f) / size});
        const auto anchor = text.Find("text-anchor");
        // Text 40 wide that is anchored in the middle at x 100 starts at 80, and at 60 when
        // anchored at its end.
        const float lead = layout.Bounds().width * (anchor == "middle" ? 0.5f : anchor == "end" ? 1.f : 0.f);
        const Vec2 start(text.Get("x", 0.f) - lead - layout.Bounds().x, text.Get("y", 0.f));

        std::string path;
        for (const TextLayout::Glyph& glyph : layout.Glyphs())
            path += glyph.Source->SvgPath(glyph.Id, start + Vec2(glyph.Origin.x, 0), size);
        return path;
    }

    const SpriteSheets& mSheets;
    Color mTint = Color::White();
    std::string mPaints;
    std::string mShapes;
    std::set<std::string> mLinked;
};

const SpriteSheets& SpriteSheets::Shared() {
    static const SpriteSheets sheets("sprites");
    return sheets;
}

SpriteSheets::SpriteSheets(std::string_view folder) {
    for (const std::string& path : Content::List(folder)) {
        if (path.ends_with(".svg")) Index(XmlElement::Load(path));
    }
}

void SpriteSheets::Index(const XmlElement& element) {
    // The rasteriser's dashes now and then smear a stripe of their colour over the whole picture.
    if (element.Find("stroke-dasharray"))
        element.FailAt("stroke-dasharray", "is drawn unreliably: cut the path instead");
    // All sheets share one set of ids, so the same id in two files fails as well.
    if (const auto id = element.Find("id"); id && !mDefinitions.emplace(*id, element).second) {
        element.FailAt("id", "is already taken");
    }
    if (element.Name() == "symbol") {
        // Document writes only what is inside a symbol, so a fill on the symbol itself would be
        // lost when it is drawn as a sprite.
        element.AllowOnly({"id", "viewBox", "data-border", "data-slant", "data-soft"});
        const auto box = element.Get<Rect>("viewBox");
        // Document divides by both sizes.
        if (box.width <= 0 || box.height <= 0) element.FailAt("viewBox", "is empty");
        mSprites.emplace(element.Get("id"),
                         SpriteDrawing{element, box, element.Get("data-border", 0.f), element.Get("data-slant", 0.f),
                                       element.Get("data-soft", false)});
    }
    for (const XmlElement& child : element.Children())
        Index(child);
}

const SpriteDrawing* SpriteSheets::Find(std::string_view name) const {
    const auto found = mSprites.find(name);
    return found == mSprites.end() ? nullptr : &found->second;
}

Image SpriteSheets::Rasterise(const SpriteDrawing& sprite, int width, int height) const {
    return Image::FromSvg(Flattener(*this).Document(sprite, width, height));
}

// The region belongs to the atlas and becomes void when Trim starts the atlas afresh, so it should
// be looked up again rather than kept.
const Atlas::Region& SpriteSheets::Packed(const SpriteDrawing& sprite, Vec2 pixels, bool toEdge) const {
    // Sizes that round to the same pixels share one picture. A side is at least 1 and at most
    // 2044, or 2042 where the repeated edge needs a pixel at both ends, as the atlas returns an
    // empty region for anything larger.
    const glm::ivec2 size = glm::clamp(glm::round(pixels), 1.f, float(Atlas::LargestPicture - (toEdge ? 2 : 0)));
    // The key holds the drawing's address, so a drawing must stay where it is for as long as its
    // pictures are in the atlas.
    return Atlas::Shared().Find(Fingerprint::Of(&sprite, size, toEdge), [&] {
        return Atlas::Picture{.Pixels = Rasterise(sprite, size.x, size.y), .RepeatsEdges = toEdge};
    });
}

} // namespace Flint
