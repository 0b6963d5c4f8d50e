/*
 * Turns the XML files under "datasheet" into typed tables and the files under "strings" into one
 * CSV text. `Load` drives it: an element's name picks a field of `VorGameData`, `ReadRows` walks
 * down its children, and the `AddRow` overload for that kind of table stores each leaf. The tables
 * are processed and validated before they become JSON, and the hash is taken last, over both
 * texts. A fault stops the load with an exception.
 */
#include "server/Datasheet.h"

#include "engine/core/Xml.h"
#include "foundation/KJson.h"
#include "foundation/KUtil.h"

namespace KestLib {

/// Weights, as "Speed .7, Tanker .3".
template <class Key>
void Parse(std::string_view text, KOrderedMap<Key, float>& weights) {
    // A new list replaces what the map held: "Speed 1" read over "Speed .7, Tanker .3" leaves
    // Speed alone. A name given twice keeps its last weight.
    weights.clear();
    for (const std::string& entry : Flint::Parsed<std::vector<std::string>>(text)) {
        const std::vector<std::string_view> words = Flint::Text::Words(entry);
        if (words.size() != 2) throw Flint::ParseError(entry, "a name and a weight");
        weights[Flint::Parsed<Key>(words[0])] = Flint::Parsed<float>(words[1]);
    }
}

} // namespace KestLib

namespace Vorlane::Server {

using namespace KestLib;
using Flint::XmlElement;

namespace {

constexpr std::string_view StringsHeader = "Remark,Id,ENG,KOR,JPN\n";

/// Sets the fields that the element's attributes name.
template <class T>
T WithAttributes(T row, const XmlElement& element) {
    for (const XmlElement::Attribute& attribute : element.Attributes()) {
        bool known = false;
        ForEachField(row, [&](std::string_view name, auto& field) {
            if (name == attribute.name) known = element.Read(name, field);
        });
        if (!known) element.FailAt(attribute.name, "is no field of this table");
    }
    return row;
}

template <class T>
void AddRow(RowList<T>& table, const T& row, const XmlElement&) {
    table.push_back(std::make_shared<T>(row));
}

/// A row's key is the first of its own fields.
template <class Key, class T>
void AddRow(RowMap<Key, T>& table, const T& row, const XmlElement& element) {
    using KeyField = boost::mp11::mp_front<boost::describe::describe_members<T, boost::describe::mod_public>>;
    // The exchange stores the new row and hands back the old one, so a non-null result means that
    // the key was taken. Two children that inherit their key from a group end up here too.
    if (std::exchange(table[row.*KeyField::pointer], std::make_shared<T>(row)))
        element.FailAt(KeyField::name, "repeats the key of an earlier row");
}

template <class T>
void AddRow(Row<T>& table, const T& row, const XmlElement& element) {
    if (std::exchange(table, std::make_shared<T>(row))) element.Fail("this table has one row only");
}

/// An element without children is a row. One with children is a group, whose attributes they all inherit.
template <class Table, class T>
void ReadRows(Table& table, const XmlElement& element, const T& inherited) {
    // `row` is a copy, so what one child sets does not reach its siblings. A group adds no row of
    // its own, but a table's element without children counts as a row, even when it has no
    // attributes.
    const T row = WithAttributes(inherited, element);
    const std::vector<XmlElement> children = element.Children();
    if (children.empty()) AddRow(table, row, element);
    for (const XmlElement& child : children)
        ReadRows(table, child, row);
}

// These overloads serve to deduce the row type from the kind of table; the table itself is not
// looked at.
template <class T>
T EmptyRowOf(const Row<T>&) {
    return {};
}
template <class T>
T EmptyRowOf(const RowList<T>&) {
    return {};
}
template <class Key, class T>
T EmptyRowOf(const RowMap<Key, T>&) {
    return {};
}

// Several elements, in one file or many, may fill the same table; their rows add up.
void ReadTable(VorGameData& tables, const XmlElement& element) {
    bool known = false;
    ForEachField(tables, [&](std::string_view name, auto& table) {
        if (name != element.Name()) return;
        known = true;
        ReadRows(table, element, EmptyRowOf(table));
    });
    if (!known) element.Fail("the datasheet has no table of this name");
}

VorGameData ReadTables() {
    VorGameData tables;
    for (const std::string& path : Flint::Content::List("datasheet"))
        for (const XmlElement& element : XmlElement::Load(path).Children())
            ReadTable(tables, element);
    tables.ProcessAndValidate();
    return tables;
}

std::string JoinStrings() {
    std::string joined(StringsHeader);
    for (const std::string& path : Flint::Content::List("strings")) {
        const std::string text = Flint::Content::Read(path);
        if (!text.starts_with(StringsHeader))
            throw Flint::ContentError(path, 1, "the header must read " + std::string(Flint::Text::Trim(StringsHeader)));
        // Drops the file's own header, as `joined` starts with one. The added line break keeps a
        // last row without one from running into the next file's first.
        joined.append(text, StringsHeader.size()).append("\n");
    }
    return joined;
}

} // namespace

Datasheet Datasheet::Load() {
    Datasheet sheet{ReadTables(), std::make_shared<S_Datasheet>()};
    sheet.Bundle->GameData = KJson::ToJson(sheet.Tables);
    sheet.Bundle->StringTable = JoinStrings();
    sheet.Bundle->Hash2 = KUtil::MD5AsGuid(sheet.Bundle->GameData + sheet.Bundle->StringTable);
    return sheet;
}

} // namespace Vorlane::Server
