#pragma once

#include "foundation/KBytes.h"
#include "foundation/KStringParam.h"

#include <filesystem>
#include <functional>

namespace KestLib {

class KCsvReader;

/// The localised texts: CSV with one row a text, whose columns are a remark, the id, and then one for each language
/// that the header names. A cell "=ENG" stands for that language's cell, {@id} for another text, and {name} or
/// {name:format} for a parameter. No lookup fails: what cannot be resolved is empty or stays as it was written.
class KStringTable {
public:
    using Row = std::vector<std::string>;
    using Rows = std::map<std::string, Row, std::less<>>;
    using Formatter = std::function<std::string(const std::string& value)>;

    static KStringTable Parse(std::string_view csvText);
    static KStringTable Load(KByteView csvBytes) { return Parse(AsText(csvBytes)); }
    static KStringTable Load(const std::filesystem::path& filePath);

    /// An unknown language selects the first.
    void SetLanguage(std::string_view lang);
    /// Ignores case; -1 when the language is unknown.
    int GetLanguageIndex(std::string_view lang) const;

    std::string GetString(std::string_view id, const KStringParam& param = {}) const;
    std::string GetString(std::string_view id, std::string_view lang, const KStringParam& param) const;
    std::string GetString(std::string_view id, int langIndex, const KStringParam& param) const;

    /// Sets what a known id gives when its cell is missing or empty.
    void SetEmptyStringValue(std::string text) { mEmptyStringValue = std::move(text); }
    void AddFormatter(const std::string& formatName, Formatter formatter) {
        mFormatters[formatName] = std::move(formatter);
    }

    const std::vector<std::string>& Languages() const { return mLanguages; }
    const Rows& Table() const { return mTable; }

private:
    struct Expansion;

    explicit KStringTable(KCsvReader reader);

    std::string Lookup(std::string_view id, int langIndex, const KStringParam& param, Expansion& expansion) const;
    const std::string& FollowLanguageReferences(const Row& row, int langIndex) const;
    std::string ApplyParam(std::string_view text, const KStringParam& param, Expansion& expansion) const;
    std::optional<std::string> Fill(std::string_view inner, const KStringParam& param, Expansion& expansion) const;

    std::vector<std::string> mLanguages;
    Rows mTable;
    int mLangIndex = 0;
    std::string mEmptyStringValue;
    std::map<std::string, Formatter, std::less<>> mFormatters;
};

namespace KStringGrammar {

/// "st", "nd", "rd" or "th".
std::string_view GetOrdinalPostfix(int n);

} // namespace KStringGrammar
} // namespace KestLib
