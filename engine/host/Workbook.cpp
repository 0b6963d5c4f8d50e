/*
 * Turns the bytes of a zipped spreadsheet into sheets of cell texts. A Reader lives for one call:
 * it opens the archive in memory, takes the sheets' order from the workbook part, then their paths
 * from the relations, and last the cells of each sheet. Parts are unpacked and parsed by one
 * route, and two allowances, shared by the whole call, bound the bytes unpacked and the text kept.
 * Input that fails a check throws Error, so the caller gets no partial result.
 */
#include "engine/host/Workbook.h"

#include <fmt/format.h>
#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>

namespace Flint::Workbook {
namespace {

/// A parsed element takes many times the room of its text.
constexpr ptrdiff_t MaxTagsInPart = 4 << 20;

/// Writers differ in the prefixes that they give to names.
template <class NodeOrAttribute>
bool IsNamed(const NodeOrAttribute& item, std::string_view name) {
    const std::string_view full = item.name();
    // Without a colon, npos + 1 wraps to 0 and the whole name is compared; "x:row" is compared as
    // "row".
    return full.substr(full.find(':') + 1) == name;
}

pugi::xml_node Child(pugi::xml_node parent, std::string_view name) {
    return parent.find_child([&](pugi::xml_node child) { return IsNamed(child, name); });
}

// The view points into the parsed document and must not outlive it. A missing attribute gives an
// empty view.
std::string_view Attribute(pugi::xml_node node, std::string_view name) {
    return node.find_attribute([&](pugi::xml_attribute each) { return IsNamed(each, name); }).value();
}

size_t Number(std::string_view text) {
    size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first odd character without an error, so the end is checked too:
    // "12x" is refused, and so is an empty text.
    if (error != std::errc() || end != text.data() + text.size())
        throw Error(fmt::format("\"{:.20}\" is no number", text));
    return number;
}

/// A plain text, or the runs of a formatted one.
std::string TextOf(pugi::xml_node item) {
    std::string text = Child(item, "t").text().get();
    for (const pugi::xml_node run : item.children()) {
        if (IsNamed(run, "r")) text += Child(run, "t").text().get();
    }
    return text;
}

/// Counted from 1.
struct Place {
    size_t row = 0;
    size_t column = 0;

    /// "AB12".
    static Place Of(std::string_view name) {
        constexpr size_t Alphabet = 26;
        Place place;
        // The letters are digits from 1 to 26: "AB12" gives 1, then 1 * 26 + 2 = 28, and row 12,
        // which Key turns into {11, 27}. The cap keeps a long run of letters from overflowing and
        // still leaves it out of range for Key.
        for (; !name.empty() && name[0] >= 'A' && name[0] <= 'Z'; name.remove_prefix(1))
            place.column = std::min<size_t>(place.column * Alphabet + size_t(name[0] - 'A') + 1, MaxColumns + 1);
        place.row = Number(name);
        return place;
    }

    std::pair<int, int> Key() const {
        if (row < 1 || row > MaxRows || column < 1 || column > MaxColumns) throw Error("a cell is out of range");
        return {int(row) - 1, int(column) - 1};
    }
};

class Reader {
public:
    explicit Reader(std::string_view bytes) {
        // The 0 leaves the bytes with the caller; libzip reads them in place, so they must outlive
        // the Reader.
        zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
        if (source) mArchive.reset(zip_open_from_source(source, ZIP_RDONLY, nullptr));
        if (mArchive) return;
        // An opened archive owns its source; only after a failure is it still ours to free.
        zip_source_free(source);
        throw Error("the file is no workbook");
    }

    std::vector<Sheet> ReadSheets() {
        const pugi::xml_document book = Part("xl/workbook.xml");
        // This must come before ReadCells, whose cells index the shared strings that it loads.
        const std::map<std::string, std::string> paths = ReadRelations();
        std::vector<Sheet> sheets;
        for (const pugi::xml_node entry : Child(book.document_element(), "sheets").children()) {
            if (!IsNamed(entry, "sheet")) continue;
            const auto path = paths.find(std::string(Attribute(entry, "id")));
            if (path == paths.end()) throw Error("a sheet is missing");
            ReadCells(path->second, sheets.emplace_back(std::string(Attribute(entry, "name"))));
        }
        return sheets;
    }

private:
    // Comparing first keeps the unsigned allowance from wrapping below zero.
    static void Spend(size_t& allowance, size_t bytes) {
        if (bytes > allowance) throw Error("the workbook is too large");
        allowance -= bytes;
    }

    std::string Unpack(const std::string& path) {
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(mArchive.get(), path.c_str(), 0),
                                                                      zip_fclose);
        if (!file) throw Error(fmt::format("the workbook lacks {:.60}", path));
        std::string bytes;
        std::array<char, 1 << 14> chunk{};
        // Zero ends the part and a negative count is an error, so the sign is tested before the
        // cast. Each chunk is paid for as it arrives, so an oversized part stops within 16 KiB of
        // the allowance.
        while (const zip_int64_t count = zip_fread(file.get(), chunk.data(), chunk.size())) {
            if (count < 0) throw Error("the workbook is damaged");
            Spend(mUnpackAllowance, size_t(count));
            bytes.append(chunk.data(), size_t(count));
        }
        return bytes;
    }

    pugi::xml_document Part(const std::string& path) {
        const std::string bytes = Unpack(path);
        if (std::ranges::count(bytes, '<') > MaxTagsInPart) throw Error("the workbook is too large");
        pugi::xml_document document;
        // The second flag keeps whitespace that is an element's only content, so a text of one
        // space survives.
        if (!document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata_single))
            throw Error("the workbook is damaged");
        return document;
    }

    /// The parts' paths by their ids. The shared strings are read on the way.
    std::map<std::string, std::string> ReadRelations() {
        const pugi::xml_document relations = Part("xl/_rels/workbook.xml.rels");
        std::map<std::string, std::string> paths;
        for (const pugi::xml_node relation : relations.document_element().children()) {
            const std::string target(Attribute(relation, "Target"));
            // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml"; a leading slash counts
            // from the archive's root instead.
            const std::string path = target.starts_with('/') ? target.substr(1) : "xl/" + target;
            paths.emplace(Attribute(relation, "Id"), path);
            if (Attribute(relation, "Type").ends_with("/sharedStrings")) ReadSharedStrings(path);
        }
        return paths;
    }

    void ReadSharedStrings(const std::string& path) {
        const pugi::xml_document strings = Part(path);
        for (const pugi::xml_node item : strings.document_element().children()) {
            // Empty items are kept too, because cells name these texts by position.
            if (IsNamed(item, "si")) mSharedStrings.push_back(TextOf(item));
        }
    }

    void ReadCells(const std::string& path, Sheet& sheet) {
        const pugi::xml_document document = Part(path);
        // A row or a cell that does not say where it is follows the one before.
        Place place;
        for (const pugi::xml_node row : Child(document.document_element(), "sheetData").children()) {
            const std::string_view rowName = Attribute(row, "r");
            place = {rowName.empty() ? place.row + 1 : Number(rowName), 0};
            for (const pugi::xml_node cell : row.children()) {
                if (!IsNamed(cell, "c")) continue;
                const std::string_view name = Attribute(cell, "r");
                place = name.empty() ? Place{place.row, place.column + 1} : Place::Of(name);
                std::string text = ValueOf(cell);
                // The place has already moved on, so an unnamed cell after an empty one still
                // lands in its own column.
                if (text.empty()) continue;
                Spend(mTextAllowance, text.size());
                // Where two cells claim one place, the later text wins, though both were paid for.
                sheet.Cells[place.Key()] = std::move(text);
            }
        }
    }

    std::string ValueOf(pugi::xml_node cell) const {
        const std::string_view type = Attribute(cell, "t");
        if (type == "inlineStr") return TextOf(Child(cell, "is"));
        const std::string_view value = Child(cell, "v").text().get();
        if (value.empty()) return {};
        if (type == "b") return value == "0" ? "False" : "True";
        // Numbers, errors and formula results pass through as stored.
        if (type != "s") return std::string(value);
        const size_t index = Number(value);
        if (index >= mSharedStrings.size()) throw Error("a cell names a text that is not there");
        return mSharedStrings[index];
    }

    std::unique_ptr<zip_t, decltype(&zip_discard)> mArchive{nullptr, zip_discard};
    std::vector<std::string> mSharedStrings;
    size_t mUnpackAllowance = MaxUnpackedBytes;
    /// Counted apart, because any number of cells can repeat one long shared string.
    size_t mTextAllowance = MaxUnpackedBytes;
};

} // namespace

std::vector<Sheet> Read(std::string_view bytes) {
    return Reader(bytes).ReadSheets();
}

} // namespace Flint::Workbook
