#pragma once

#include "engine/core/Math.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Flint {

class Face;
class XmlElement;

/// A list of installed faces under one name. Each character is taken from the first face that has it, and failing
/// that from any installed face that does.
class Font {
public:
    /// The font resource "Font/NAME"; null when content/fonts.xml has none.
    static std::shared_ptr<const Font> Load(std::string_view path);

    Font(std::string name, std::vector<const Face*> faces) : mName(std::move(name)), mFaces(std::move(faces)) {}

    const std::string& Name() const { return mName; }
    const Face& FaceFor(char32_t character) const;

private:
    std::string mName;
    std::vector<const Face*> mFaces;
};

/// How a kind of text is set. Outline, spacing and line height are in ems.
struct TextStyle {
    float Size = 20;
    float Slant = 0;
    float Spacing = 0;
    float LineHeight = 1.3f;
    float Outline = 0;
    Color OutlineColor = Color::Black();
    /// Multiply the label's colour, at the top of the capitals and at the baseline.
    Color Top;
    Color Bottom;
};

/// The fonts and text styles of content/fonts.xml, read once at first use. The first of each is the default.
class Fonts {
public:
    static Fonts& Shared();

    ~Fonts();

    const Font& Default() const { return *mFonts.front(); }
    std::shared_ptr<const Font> Find(std::string_view name) const;
    /// The default for an empty name; for an unknown one too, with a miss.
    const TextStyle& Style(std::string_view name) const;

    /// Any installed face with that character.
    const Face* Fallback(char32_t character);

private:
    class Installed;

    Fonts();
    void ReadStyle(const XmlElement& element);

    std::unique_ptr<Installed> mInstalled;
    std::vector<std::shared_ptr<const Font>> mFonts;
    std::vector<std::pair<std::string, TextStyle>> mStyles;
    std::map<char32_t, const Face*> mFallbacks;
};

} // namespace Flint
