#pragma once

#include "engine/host/Workbook.h"

#include <optional>

namespace SheetMapping {

class SheetData;

/// A table in a sheet: its marker "[Name]", a row of column names, and records down to the first empty row. With
/// "[Name]*" the names run down and the records across. It must not outlive its sheet.
class Table {
public:
    Table(const SheetData& sheet, std::string name, int rowStart, int colStart, bool transposed);

    const std::string& Name() const { return mName; }
    int ColumnCount() const { return mColumnCount; }
    int RowCount() const { return mRowCount; }
    std::string_view GetColumnName(int index) const { return GetValue(-1, index); }
    std::string_view GetValue(int row, int col) const;
    /// A cell, counted from the marker.
    std::string_view Get(int row, int col) const;

private:
    bool IsBlank(int row) const;

    const SheetData* mSheet;
    std::string mName;
    int mRowStart;
    int mColStart;
    bool mTransposed;
    int mColumnCount = 0;
    int mRowCount = 0;
};

/// One sheet as a grid of texts without an edge: every cell that was not written is empty.
class SheetData {
public:
    explicit SheetData(Flint::Workbook::Sheet sheet) : mSheet(std::move(sheet)) {}

    const std::string& Name() const { return mSheet.Name; }
    std::string_view operator()(int row, int col) const;
    /// The first in reading order.
    std::optional<Table> FindTable(std::string_view name) const;

private:
    Flint::Workbook::Sheet mSheet;
};

/// The sheets of a workbook, in which ObjectMapper looks for its tables.
class ExcelReader {
public:
    /// Throws Workbook::Error.
    explicit ExcelReader(std::string_view xlsxFile) { ReadSheetList(xlsxFile); }
    explicit ExcelReader(std::vector<SheetData> sheets) : mSheets(std::move(sheets)) {}

    void ReadSheetList(std::string_view xlsxFile);
    /// "Table" searches every sheet, and "Sheet/Table" that one, in any case.
    std::optional<Table> FindTable(std::string_view path) const;

private:
    std::vector<SheetData> mSheets;
};

} // namespace SheetMapping
