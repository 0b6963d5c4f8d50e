#pragma once

#include "engine/core/Parse.h"
#include "foundation/KEnum.h"
#include "foundation/KErrors.h"
#include "foundation/KRecord.h"
#include "foundation/sheets/ExcelReader.h"

#include <fmt/format.h>

#include <functional>

namespace SheetMapping {

/// How one field of the destination is read, where its name does not say it all.
struct SheetTableAttribute {
    /// Empty is the field's name.
    std::string_view TablePath;
    /// The row field that keys a map. Empty is the one in the table's first column.
    std::string_view DictionaryKeyName;
    bool Ignore = false;
};

namespace Util {

/// Throws when the text is no T.
template <class T>
T ConvertType(std::string_view text) {
    if constexpr (KestLib::KDescribedEnum<T>) {
        if (const std::optional<T> member = KestLib::KEnum::Parse<T>(Flint::Text::Trim(text))) return *member;
        throw Flint::ParseError(text, "a member of the enumeration");
    } else if constexpr (std::is_same_v<T, bool>) {
        return Flint::Parsed<bool>(Flint::Text::Lower(Flint::Text::Trim(text)));
    } else {
        return Flint::Parsed<T>(text);
    }
}

} // namespace Util

/// A column's heading: a field's name, and after "#" the key under which a map field takes the column.
struct ColumnData {
    std::string_view FieldName;
    std::string_view Key;

    explicit ColumnData(std::string_view heading) {
        const size_t mark = heading.find('#');
        FieldName = Flint::Text::Trim(heading.substr(0, mark));
        if (mark != heading.npos) Key = Flint::Text::Trim(heading.substr(mark + 1));
    }
};

/// Fills a record of tables from a workbook. Each field of the record is a list of shared rows, a map of them or a
/// single one, and each column fills the row field of its name; a list or map in a row collects all its columns.
class ObjectMapper {
public:
    using Attributes = std::function<SheetTableAttribute(std::string_view fieldName)>;

    /// Gets the cells of columns that name no field.
    std::function<void(const Table& table, int row, std::string_view columnName, std::string_view text)> CustomParser;

    explicit ObjectMapper(const ExcelReader& reader) : mReader(reader) {}

    /// A field whose table is missing becomes empty. One whose table is faulty stays as it was, and makes this false.
    template <KestLib::KRecord Record>
    bool MapInto(Record& destObj, const Attributes& attributes = {}) {
        mFaults.clear();
        KestLib::ForEachField(destObj, [&]<class Field>(std::string_view name, Field& field) {
            SheetTableAttribute attribute = attributes ? attributes(name) : SheetTableAttribute();
            if (attribute.Ignore) return;
            if (attribute.TablePath.empty()) attribute.TablePath = name;
            try {
                field = ReadField<Field>(attribute);
            } catch (const std::exception& error) {
                mFaults.push_back(fmt::format("{}: {}", attribute.TablePath, error.what()));
            }
        });
        return mFaults.empty();
    }

    /// One line for each table that the last mapping could not read.
    const std::vector<std::string>& Faults() const { return mFaults; }

private:
    template <class Field>
    Field ReadField(const SheetTableAttribute& attribute) const {
        const std::optional<Table> table = mReader.FindTable(attribute.TablePath);
        if (!table) return {};
        if constexpr (KestLib::KList<Field>)
            return ReadList<typename Field::value_type::element_type>(*table);
        else if constexpr (KestLib::KMap<Field>)
            return ReadDictionary<Field>(*table, attribute.DictionaryKeyName);
        else
            return ReadSingle<typename Field::element_type>(*table);
    }

    template <class Row>
    std::vector<std::shared_ptr<Row>> ReadList(const Table& table) const {
        std::vector<std::shared_ptr<Row>> rows;
        for (int index = 0; index < table.RowCount(); ++index)
            rows.push_back(ReadRow<Row>(table, index));
        return rows;
    }

    template <class Map>
    Map ReadDictionary(const Table& table, std::string_view keyName) const {
        if (keyName.empty()) keyName = ColumnData(table.GetColumnName(0)).FieldName;
        Map map;
        for (const auto& row : ReadList<typename Map::mapped_type::element_type>(table))
            AddOnce(map, KeyOf<typename Map::key_type>(*row, keyName), row);
        return map;
    }

    template <class Row>
    std::shared_ptr<Row> ReadSingle(const Table& table) const {
        if (table.RowCount() == 0) throw KestLib::KFormatError("the table has no row");
        return ReadRow<Row>(table, 0);
    }

    template <class Row>
    std::shared_ptr<Row> ReadRow(const Table& table, int index) const {
        const auto row = std::make_shared<Row>();
        for (int col = 0; col < table.ColumnCount(); ++col) {
            const std::string_view text = table.GetValue(index, col);
            if (text.empty()) continue;
            const ColumnData column(table.GetColumnName(col));
            bool mapped = false;
            KestLib::ForEachField(*row, [&](std::string_view name, auto& field) {
                if (name != column.FieldName) return;
                Store(field, column.Key, text);
                mapped = true;
            });
            if (!mapped && CustomParser) CustomParser(table, index, table.GetColumnName(col), text);
        }
        return row;
    }

    template <class Field>
    static void Store(Field& field, std::string_view key, std::string_view text) {
        using Util::ConvertType;
        if constexpr (KestLib::KList<Field>)
            field.push_back(ConvertType<typename Field::value_type>(text));
        else if constexpr (KestLib::KMap<Field>)
            AddOnce(field, ConvertType<typename Field::key_type>(key), ConvertType<typename Field::mapped_type>(text));
        else
            field = ConvertType<Field>(text);
    }

    template <class Key, class Row>
    static Key KeyOf(const Row& row, std::string_view keyName) {
        std::optional<Key> key;
        KestLib::ForEachField(row, [&]<class Field>(std::string_view name, const Field& field) {
            if constexpr (std::is_same_v<Field, Key>) {
                if (name == keyName) key = field;
            }
        });
        if (!key) throw KestLib::KFormatError(fmt::format("\"{}\" cannot be the key", keyName));
        return *key;
    }

    template <class Map>
    static void AddOnce(Map& map, const typename Map::key_type& key, typename Map::mapped_type value) {
        if (map.contains(key)) throw KestLib::KFormatError("a key is used twice");
        map[key] = std::move(value);
    }

    const ExcelReader& mReader;
    std::vector<std::string> mFaults;
};

} // namespace SheetMapping
