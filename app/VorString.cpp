/*
 * Looks up the game's texts by id in a table parsed from CSV, and keeps the language and font that
 * go with it. The constructor picks the language and font first, then loads a table if there is
 * one; SetStringTable can later replace it and may change the language. The named getters build an
 * id from a fixed pattern and end in Get or GetOptional, which differ in whether a missing id is
 * noted.
 */
#include "app/VorString.h"

#include "app/model/Payloads.h"
#include "app/storage/VorLocalData.h"
#include "engine/core/Misses.h"
#include "engine/core/Text.h"
#include "engine/host/SystemInfo.h"
#include "engine/widgets/text/Fonts.h"
#include "foundation/KUtil.h"
#include "presentation/VorAssets.h"
#include "ui/framework/VorUIManager.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

using NameTable = std::map<std::string_view, std::string_view>;

const NameTable FontResources = {{"KOR", "NanumGothicBold"}, {"JPN", "LogoTypeGothicCondense"}};

// From the device's two-letter codes to the table's column names.
const NameTable LanguageCodes = {{"zh", "CHI"}, {"fr", "FRA"}, {"de", "GER"}, {"id", "IND"}, {"ja", "JPN"},
                                 {"ko", "KOR"}, {"pt", "POR"}, {"ru", "RUS"}, {"es", "SPA"}, {"th", "TIR"}};

std::string LookUp(const NameTable& table, std::string_view key, std::string_view fallback) {
    const auto found = table.find(key);
    return std::string(found == table.end() ? fallback : found->second);
}

} // namespace

VorString::VorString() : mCurrentLang(LoadCurrentLanguage()) {
    LoadFont(mCurrentLang);
    // The cached table wins over the built-in one. With neither, mTable stays empty and Get
    // answers with the ids.
    if (Vor::CachedDatasheet && !Vor::CachedDatasheet->StringTable.empty()) {
        SetStringTable(Vor::CachedDatasheet->StringTable);
    } else if (!Vor::Assets->LeanStringTable.Text.empty()) {
        SetStringTable(Vor::Assets->LeanStringTable.Text);
    }
}

// Chinese is split by country: zh with TW gives CHI1, zh with CN gives CHI. A language without a
// row, such as it, gives ENG.
std::string VorString::GetSystemLanguage() {
    const auto [language, country] = SystemInfo::UserLocale();
    const bool writesTraditional = country == "TW" || country == "HK" || country == "MO";
    return language == "zh" && writesTraditional ? "CHI1" : LookUp(LanguageCodes, language, DefaultLanguage);
}

std::string VorString::LoadCurrentLanguage() {
    if (Vor::LocalData->Language.empty()) Vor::LocalData->Language = GetSystemLanguage();
    return Vor::LocalData->Language;
}

bool VorString::SetStringTable(std::string_view csvText) {
    const int hash = KUtil::Hash(csvText);
    // The same text again is not parsed, and the false result tells the caller that nothing
    // changed.
    if (hash == mTableHash) return false;
    mTable = KStringTable::Parse(csvText);
    mTableHash = hash;
    // Asked after the parse, since HaveData reads the new table. The fallback leaves
    // LocalData->Language alone, so the player's stored choice is kept.
    if (!HaveData(mCurrentLang)) {
        mCurrentLang = DefaultLanguage;
        LoadFont(mCurrentLang);
    }
    mTable->SetLanguage(mCurrentLang);
    return true;
}

bool VorString::HaveData(std::string_view lang) const {
    // Having a column is not enough: the language's cell in the row _Translated must be exactly
    // "O".
    return mTable && mTable->GetLanguageIndex(lang) >= 0 && mTable->GetString("_Translated", lang, {}) == "O";
}

void VorString::ChangeLanguage(const std::string& lang) {
    if (lang == mCurrentLang) return;
    mCurrentLang = lang;
    LoadFont(lang);
    Vor::LocalData->Language = lang;
    if (!mTable) return;
    // The table changes language before the screens are re-texted, or they would fetch the old
    // texts again.
    mTable->SetLanguage(lang);
    Vor::UIManager->ReapplyLocalization();
}

void VorString::LoadFont(std::string_view lang) {
    const std::string name = LookUp(FontResources, lang, DefaultFontName);
    // Languages can share a font: going from FRA to GER keeps the loaded one.
    if (mCurrentFont && mCurrentFont->Name() == name) return;
    mCurrentFont = Flint::Font::Load("Font/" + name);
    if (!mCurrentFont) mCurrentFont = Flint::Font::Load(fmt::format("Font/{}", DefaultFontName));
}

bool VorString::Lacks(std::string_view id) const {
    // False without a table, so true means that the id is known to be missing.
    return mTable && !mTable->Table().contains(Text::Trim(id));
}

std::string_view VorString::KeyOf(std::string_view id) const {
    // An empty id is no miss. The miss keeps the id as the caller wrote it, while the lookup uses
    // the trimmed one.
    if (!id.empty() && Lacks(id)) Misses::Note("text", id);
    return Text::Trim(id);
}

std::string VorString::Get(std::string_view id, const KStringParam& param) const {
    return mTable ? mTable->GetString(KeyOf(id), param) : std::string(id);
}

std::string VorString::GetForLang(std::string_view id, std::string_view lang, const KStringParam& param) const {
    return mTable ? mTable->GetString(KeyOf(id), lang, param) : std::string(id);
}

std::string VorString::GetOptional(std::string_view id, const KStringParam& param) const {
    // Without a table Lacks is false, so StageDialog(3, "A") then gives "Stage_3_A_Dialog" and not
    // an empty text.
    return Lacks(id) ? "" : Get(id, param);
}

std::string VorString::StageDialog(int stageId, std::string_view shape) const {
    return GetOptional(fmt::format("Stage_{}_{}_Dialog", stageId, shape));
}

std::string VorString::GunName(std::string_view gunId) const {
    return Get(fmt::format("Gun_{}", gunId));
}

std::string VorString::StatName(std::string_view statId) const {
    return Get(fmt::format("Stat_{}", statId));
}

std::string VorString::StatUnit(std::string_view statId) const {
    // A stat may have no unit; StatString then shows the bare number.
    return GetOptional(fmt::format("Stat_{}_Unit", statId));
}

std::string VorString::AdvanceName(std::string_view advanceKey) const {
    return Get(fmt::format("Increase_{}", advanceKey));
}

std::string VorString::ShapeName(std::string_view shapeId) const {
    return Get(fmt::format("Shape_{}", shapeId));
}

std::string VorString::AchievementName(int achieveId, int step) const {
    // Achievement 4 at step 2 reads "Achieve_4_2_Name".
    return Get(fmt::format("Achieve_{}_{}_Name", achieveId, step));
}

std::string VorString::AchievementDesc(int achieveId, int step, const KStringParam& param) const {
    return Get(fmt::format("Achieve_{}_{}_Desc", achieveId, step), param);
}

std::string VorString::BackgroundName(std::string_view bgAsset) const {
    return Get(fmt::format("Background_{}", bgAsset));
}

std::string VorString::ShopItem(std::string_view productId, std::string_view propName) const {
    return Get(fmt::format("Shop_{}_{}", productId, propName));
}

std::string VorString::Guide(std::string_view guideId) const {
    return Get(fmt::format("Guide_{}", guideId));
}

std::string VorString::VideoAds(std::string_view id) const {
    return Get(fmt::format("VideoAds_{}", id));
}

std::string VorString::Parts(std::string_view shapeId, std::string_view part) const {
    return Get(fmt::format("Parts_{}_{}", shapeId, part));
}

std::string VorString::DailyMission(int stageId, std::string_view propName) const {
    return Get(fmt::format("Daily_Mission_{}_{}", stageId, propName));
}

} // namespace Vorlane
