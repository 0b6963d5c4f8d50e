/*
 * Finds marked tables in a workbook's sheets and gives access to their cells. The reader picks the
 * sheets, a sheet looks for the marker, and the table measures itself from there. Tables hold a
 * pointer to their sheet and return views of its text, so reading a new workbook ends the use of
 * earlier ones.
 */
#include "foundation/sheets/ExcelReader.h"

#include "engine/core/Text.h"

#include <fmt/format.h>

namespace SheetMapping {

Table::Table(const SheetData& sheet, std::string name, int rowStart, int colStart, bool transposed)
    : mSheet(&sheet), mName(std::move(name)), mRowStart(rowStart), mColStart(colStart), mTransposed(transposed) {
    while (!Get(1, mColumnCount).empty())
        ++mColumnCount;
    while (!IsBlank(mRowCount + 2))
        ++mRowCount;
    // Swaps the counts taken as if upright. Three names down and five filled cells across count as
    // 5 columns and 2 rows, which become 3 columns and 4 records.
    if (transposed) mRowCount = std::max(std::exchange(mColumnCount, mRowCount + 1) - 1, 0);
}

bool Table::IsBlank(int row) const {
    for (int col = 0; col < mColumnCount; ++col) {
        if (!Get(row, col).empty()) return false;
    }
    return true;
}

std::string_view Table::GetValue(int row, int col) const {
    return mTransposed ? Get(col + 1, row + 1) : Get(row + 2, col);
}

std::string_view Table::Get(int row, int col) const {
    return (*mSheet)(mRowStart + row, mColStart + col);
}

std::string_view SheetData::operator()(int row, int col) const {
    const auto cell = mSheet.Cells.find({row, col});
    return cell == mSheet.Cells.end() ? std::string_view() : cell->second;
}

std::optional<Table> SheetData::FindTable(std::string_view name) const {
    const std::string marker = fmt::format("[{}]", name);
    const std::string transposedMarker = marker + "*";
    for (const auto& [place, text] : mSheet.Cells) {
        if (text == marker || text == transposedMarker)
            return Table(*this, std::string(name), place.first, place.second, text == transposedMarker);
    }
    return std::nullopt;
}

void ExcelReader::ReadSheetList(std::string_view xlsxFile) {
    std::vector<SheetData> sheets;
    for (Flint::Workbook::Sheet& sheet : Flint::Workbook::Read(xlsxFile))
        sheets.emplace_back(std::move(sheet));
    // Replaced only after the whole read, so a throw keeps the old sheets.
    mSheets = std::move(sheets);
}

std::optional<Table> ExcelReader::FindTable(std::string_view path) const {
    const size_t slash = path.find('/');
    for (const SheetData& sheet : mSheets) {
        if (slash != path.npos && !Flint::Text::EqualsIgnoringCase(sheet.Name(), path.substr(0, slash))) continue;
        // Without a slash, npos + 1 wraps to 0 and the whole path is the table's name.
        if (std::optional<Table> table = sheet.FindTable(path.substr(slash + 1))) return table;
    }
    return std::nullopt;
}

} // namespace SheetMapping
