#include "foundation/KStringTable.h"

#include "engine/core/Text.h"
#include "foundation/KCsv.h"
#include "foundation/KExtenstion.h"

#include <array>

namespace KestLib {

/// The {@id} references of one lookup. The table comes from the network, so they may run in a circle or multiply.
struct KStringTable::Expansion {
    static constexpr int MaxReferences = 256;

    std::vector<std::string_view> OpenIds;
    int References = 0;

    bool MayFollow(std::string_view id) { return !KExtenstion::Contains(OpenIds, id) && ++References <= MaxReferences; }
};

KStringTable::KStringTable(KCsvReader reader) {
    std::array<std::string, 2> front;
    const std::string& id = front[1];

    mLanguages = reader.GetLine(front).value_or(Row{});
    while (std::optional<Row> values = reader.GetLine(front))
        if (!id.empty()) mTable[id] = std::move(*values);
}

KStringTable KStringTable::Parse(std::string_view csvText) {
    return KStringTable(KCsvReader::Parse(std::string(csvText)));
}

KStringTable KStringTable::Load(const std::filesystem::path& filePath) {
    return KStringTable(KCsvReader::Load(filePath));
}

void KStringTable::SetLanguage(std::string_view lang) {
    mLangIndex = std::max(GetLanguageIndex(lang), 0);
}

int KStringTable::GetLanguageIndex(std::string_view lang) const {
    for (int index = 0; index < std::ssize(mLanguages); ++index)
        if (Flint::Text::EqualsIgnoringCase(mLanguages[index], lang)) return index;
    return -1;
}

std::string KStringTable::GetString(std::string_view id, const KStringParam& param) const {
    return GetString(id, mLangIndex, param);
}

std::string KStringTable::GetString(std::string_view id, std::string_view lang, const KStringParam& param) const {
    const int langIndex = GetLanguageIndex(lang);
    return langIndex < 0 ? mEmptyStringValue : GetString(id, langIndex, param);
}

std::string KStringTable::GetString(std::string_view id, int langIndex, const KStringParam& param) const {
    Expansion expansion;
    return Lookup(id, langIndex, param, expansion);
}

std::string KStringTable::Lookup(std::string_view id, int langIndex, const KStringParam& param,
                                 Expansion& expansion) const {
    const auto found = mTable.find(id);
    if (found == mTable.end()) return {};
    const Row& row = found->second;
    if (langIndex < 0 || langIndex >= std::ssize(row) || row[langIndex].empty()) return mEmptyStringValue;

    expansion.OpenIds.push_back(id);
    std::string text = ApplyParam(FollowLanguageReferences(row, langIndex), param, expansion);
    expansion.OpenIds.pop_back();
    return text;
}

const std::string& KStringTable::FollowLanguageReferences(const Row& row, int langIndex) const {
    const std::string* cell = &row[langIndex];
    for (size_t step = 0; cell->starts_with('='); ++step) {
        const bool circular = step == mLanguages.size();
        if (circular) return row[langIndex];
        const int next = GetLanguageIndex(std::string_view(*cell).substr(1));
        if (next < 0 || next >= std::ssize(row)) break;
        cell = &row[next];
    }
    return *cell;
}

std::string KStringTable::ApplyParam(std::string_view text, const KStringParam& param, Expansion& expansion) const {
    std::string result;
    while (true) {
        const size_t open = text.find('{');
        const size_t close = text.find('}', open);
        if (close == std::string_view::npos) return result.append(text);

        if (const auto filled = Fill(text.substr(open + 1, close - open - 1), param, expansion))
            result.append(text.substr(0, open)).append(*filled);
        else
            result.append(text.substr(0, close + 1));
        text.remove_prefix(close + 1);
    }
}

/// What replaces a placeholder; nothing when it stays as it is.
std::optional<std::string> KStringTable::Fill(std::string_view inner, const KStringParam& param,
                                              Expansion& expansion) const {
    if (inner.empty()) return std::nullopt;
    if (inner.starts_with('@')) {
        const std::string_view id = inner.substr(1);
        if (!expansion.MayFollow(id)) return std::nullopt;
        return Lookup(id, mLangIndex, {}, expansion);
    }

    const size_t colon = inner.find(':');
    const std::string* value = param.Get(inner.substr(0, colon));
    if (!value) return std::nullopt;
    const auto formatter =
        colon == std::string_view::npos ? mFormatters.end() : mFormatters.find(inner.substr(colon + 1));
    return formatter == mFormatters.end() ? *value : formatter->second(*value);
}

std::string_view KStringGrammar::GetOrdinalPostfix(int n) {
    if (n / 10 % 10 == 1) return "th";
    switch (n % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
    }
}

} // namespace KestLib
