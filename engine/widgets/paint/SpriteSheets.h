#pragma once

#include "engine/core/Xml.h"
#include "engine/widgets/paint/Atlas.h"

#include <map>
#include <string>

namespace Flint {

/// One `<symbol>` of a sprite sheet.
struct SpriteDrawing {
    XmlElement Symbol;
    Rect ViewBox;
    /// How much of each side keeps its size when the sprite is stretched; 0 stretches it all.
    float Border = 0;
    /// Degrees by which the sprite leans when shown, whatever its size.
    float Slant = 0;
    /// A blur that gains nothing from more pixels, and reaches its edges without fading.
    bool Soft = false;
};

/// Every sprite of the game by name: the symbols of all SVG files under content/sprites. Read once, at first use.
class SpriteSheets {
public:
    static const SpriteSheets& Shared();

    /// Reads the sheets below a folder of the content.
    explicit SpriteSheets(std::string_view folder);

    /// Null when no sheet has it.
    const SpriteDrawing* Find(std::string_view name) const;
    const std::map<std::string, SpriteDrawing, std::less<>>& All() const { return mSprites; }

    Image Rasterise(const SpriteDrawing& sprite, int width, int height) const;
    /// The sprite in the shared atlas, about that many pixels large. One that is drawn to its edge repeats it.
    const Atlas::Region& Packed(const SpriteDrawing& sprite, Vec2 pixels, bool toEdge = false) const;

private:
    class Flattener;

    void Index(const XmlElement& element);

    std::map<std::string, SpriteDrawing, std::less<>> mSprites;
    /// All that has an id, for `<use>` and `url()` in any sheet.
    std::map<std::string, XmlElement, std::less<>> mDefinitions;
};

} // namespace Flint
