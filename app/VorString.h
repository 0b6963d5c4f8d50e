#pragma once

#include "app/Vor.h"
#include "foundation/KStringTable.h"

namespace Flint {
class Font;
}

namespace Vorlane {

/// Every text that a player reads, in the current language, with that language's font. One lives in Vor::String for
/// the whole run. It starts with the cached table or the small built-in one; the login brings the full one.
class VorString {
public:
    static constexpr std::string_view DefaultLanguage = "ENG";
    static constexpr std::string_view DefaultFontName = "NotoSans-Bold";

    VorString();

    /// The code of the device's language.
    static std::string GetSystemLanguage();
    /// The player's choice; the device's language becomes it when there is none.
    static std::string LoadCurrentLanguage();

    /// True when the table is another than before. A language that it does not translate gives way to English.
    bool SetStringTable(std::string_view csvText);
    bool HaveData(std::string_view lang) const;
    /// Re-texts the open screens. The caller saves the local data.
    void ChangeLanguage(const std::string& lang);
    void LoadFont(std::string_view lang);

    /// An unknown id gives the empty text, and a miss; without a table an id gives itself.
    std::string Get(std::string_view id, const KestLib::KStringParam& param = {}) const;
    template <class T>
    std::string Get(std::string_view id, std::string_view paramName, const T& paramValue) const {
        return Get(id, KestLib::KStringParam(paramName, paramValue));
    }
    /// A language that the table lacks gives the empty text.
    std::string GetForLang(std::string_view id, std::string_view lang, const KestLib::KStringParam& param = {}) const;
    /// For a text that may rightly be absent: no miss.
    std::string GetOptional(std::string_view id, const KestLib::KStringParam& param = {}) const;

    bool IsTableReady() const { return mTable.has_value(); }
    const std::string& CurrentLang() const { return mCurrentLang; }
    const std::shared_ptr<const Flint::Font>& Font() const { return mCurrentFont; }
    /// In the order of the table's columns.
    std::vector<std::string> Languages() const { return mTable ? mTable->Languages() : std::vector<std::string>(); }

    /// Not every stage has a line for every hero.
    std::string StageDialog(int stageId, std::string_view shape) const;
    std::string GunName(std::string_view gunId) const;
    std::string StatName(std::string_view statId) const;
    std::string StatUnit(std::string_view statId) const;
    std::string AdvanceName(std::string_view advanceKey) const;
    std::string ShapeName(std::string_view shapeId) const;
    std::string AchievementName(int achieveId, int step) const;
    std::string AchievementDesc(int achieveId, int step, const KestLib::KStringParam& param) const;
    std::string BackgroundName(std::string_view bgAsset) const;
    std::string ShopItem(std::string_view productId, std::string_view propName) const;
    std::string Guide(std::string_view guideId) const;
    std::string VideoAds(std::string_view id) const;
    std::string Parts(std::string_view shapeId, std::string_view part) const;
    std::string DailyMission(int stageId, std::string_view propName) const;

private:
    bool Lacks(std::string_view id) const;
    /// The id as the table has it. One that it lacks is a miss.
    std::string_view KeyOf(std::string_view id) const;

    int mTableHash = 0;
    std::optional<KestLib::KStringTable> mTable;
    std::string mCurrentLang;
    std::shared_ptr<const Flint::Font> mCurrentFont;
};

} // namespace Vorlane
