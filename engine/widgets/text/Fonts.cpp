/*
 * Reads fonts.xml into named lists of faces and text styles, and finds the faces through
 * fontconfig. Installed opens the files and owns every Face, while Font and the fallback table
 * keep plain pointers into it. A character is looked up in its font's own faces first, then
 * through Fallback, which remembers each answer.
 */
#include "engine/widgets/text/Fonts.h"

#include "engine/core/Misses.h"
#include "engine/core/Xml.h"
#include "engine/widgets/text/Face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>

#include FT_FREETYPE_H

namespace Flint {

/// The faces on this machine, each opened once.
class Fonts::Installed {
public:
    Installed() : mConfig(FcInitLoadConfigAndFonts(), FcConfigDestroy) {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("Cannot start the font rasteriser");
        mLibrary.reset(library, FT_Done_FreeType);
    }

    /// The nearest face to a pattern such as "Noto Sans:bold".
    const Face& Match(const std::string& description, float embolden) {
        // Fontconfig needs both substitutions below done on the pattern before it can match
        // properly.
        const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(description.c_str())), FcPatternDestroy);
        if (!wanted) throw std::runtime_error("Not a font pattern: " + description);
        FcConfigSubstitute(mConfig.get(), wanted.get(), FcMatchPattern);
        FcDefaultSubstitute(wanted.get());

        FcResult result{};
        const Pattern found(FcFontMatch(mConfig.get(), wanted.get(), &result), FcPatternDestroy);
        FcChar8* file = nullptr;
        int index = 0;
        if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) {
            throw std::runtime_error("No font is installed");
        }
        FcPatternGetInteger(found.get(), FC_INDEX, 0, &index);

        // `file` points into `found`, which is freed on return, so the path is copied.
        const std::string path = reinterpret_cast<const char*>(file);
        // A face is opened only for a new key, and patterns that lead to the same file, index and
        // emboldening share it. Map nodes do not move, so pointers to faces stay good as more are
        // added.
        return mFaces.try_emplace({path, index, embolden}, mLibrary.get(), path, index, embolden).first->second;
    }

private:
    using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

    // The library must be declared before the faces: members are destroyed in reverse, and a face
    // has to close before its library.
    std::shared_ptr<FcConfig> mConfig;
    std::shared_ptr<FT_LibraryRec_> mLibrary;
    std::map<std::tuple<std::string, int, float>, Face> mFaces;
};

std::shared_ptr<const Font> Font::Load(std::string_view path) {
    constexpr std::string_view Folder = "font/";
    // Only the test ignores case; the name is cut from the path as given, so "Font/Title" looks
    // for "Title".
    return Text::Lower(path).starts_with(Folder) ? Fonts::Shared().Find(path.substr(Folder.size())) : nullptr;
}

const Face& Font::FaceFor(char32_t character) const {
    for (const Face* face : mFaces) {
        if (face->Has(character)) return *face;
    }
    const Face* other = Fonts::Shared().Fallback(character);
    // When no face has the character, the first one stands in with its missing glyph. The list
    // must therefore not be empty.
    return other ? *other : *mFaces.front();
}

Fonts& Fonts::Shared() {
    static Fonts fonts;
    return fonts;
}

Fonts::Fonts() : mInstalled(std::make_unique<Installed>()) {
    const XmlElement root = XmlElement::Load("fonts.xml");
    for (const XmlElement& font : root.Children("font")) {
        std::vector<const Face*> faces;
        for (const XmlElement& face : font.Children("face")) {
            face.AllowOnly({"match", "embolden"});
            faces.push_back(&mInstalled->Match(face.Get("match"), face.Get("embolden", 0.f)));
        }
        if (faces.empty()) font.Fail("has no face");
        mFonts.push_back(std::make_shared<Font>(font.Get("name"), std::move(faces)));
    }
    for (const XmlElement& style : root.Children("style"))
        ReadStyle(style);
    if (mFonts.empty() || mStyles.empty()) root.Fail("needs a font and a style");
}

// Defined here because the unique_ptr can only delete Installed where that class is complete.
Fonts::~Fonts() = default;

void Fonts::ReadStyle(const XmlElement& element) {
    element.AllowOnly({"name", "size", "slant", "spacing", "lineHeight", "outline", "outlineColor", "top", "bottom"});
    // Later styles start as a copy of the first one, not of the one before, so the order in the
    // file matters.
    TextStyle style = mStyles.empty() ? TextStyle() : mStyles.front().second;
    element.Read("size", style.Size);
    element.Read("slant", style.Slant);
    element.Read("spacing", style.Spacing);
    element.Read("lineHeight", style.LineHeight);
    element.Read("outline", style.Outline);
    element.Read("outlineColor", style.OutlineColor);
    element.Read("top", style.Top);
    element.Read("bottom", style.Bottom);
    mStyles.emplace_back(element.Get("name"), style);
}

std::shared_ptr<const Font> Fonts::Find(std::string_view name) const {
    for (const auto& font : mFonts) {
        if (Text::EqualsIgnoringCase(font->Name(), name)) return font;
    }
    return nullptr;
}

// Names must match exactly here, unlike those of fonts. The reference stays good, as styles are
// added only during construction.
const TextStyle& Fonts::Style(std::string_view name) const {
    for (const auto& [known, style] : mStyles) {
        if (known == name) return style;
    }
    if (!name.empty()) Misses::Note("text style", name);
    return mStyles.front().second;
}

const Face* Fonts::Fallback(char32_t character) {
    // A failed search is kept as null too, so fontconfig is asked once per character.
    const auto [entry, isNew] = mFallbacks.try_emplace(character, nullptr);
    if (isNew) {
        // U+3042 asks for "sans-serif:bold:charset=3042". Fontconfig answers with the nearest font
        // even if it lacks the character, hence the check.
        const Face& face = mInstalled->Match(fmt::format("sans-serif:bold:charset={:x}", uint32_t(character)), 0);
        if (face.Has(character)) entry->second = &face;
    }
    return entry->second;
}

} // namespace Flint
