#include "foundation/KCsv.h"

#include "engine/core/Files.h"
#include "foundation/KExtenstion.h"

namespace KestLib {

namespace {

constexpr char Quote = '"';
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

KCsvReader KCsvReader::Load(const std::filesystem::path& filePath) {
    std::optional<std::string> text = Flint::Files::Read(filePath);
    if (!text) throw std::runtime_error("Cannot read " + filePath.string());
    if (text->starts_with(ByteOrderMark)) text->erase(0, ByteOrderMark.size());
    return Parse(std::move(*text));
}

std::optional<KCsvReader::Line> KCsvReader::GetLine() {
    if (mPos >= mText.size()) return std::nullopt;
    Line line;
    for (;;) {
        line.push_back(ReadCell());
        if (mPos >= mText.size()) break;
        // The character after a cell is consumed: a comma leads to another cell, anything else ends the line.
        if (mText[mPos++] != ',') break;
    }

    if (line.size() == 1 && line.front().empty()) line.clear();
    return line;
}

std::optional<KCsvReader::Line> KCsvReader::GetLine(std::span<std::string> frontValue) {
    std::optional<Line> line = GetLine();
    if (!line) return line;
    if (line->size() < frontValue.size()) line->resize(frontValue.size());
    const auto rest = line->begin() + std::ssize(frontValue);
    std::move(line->begin(), rest, frontValue.begin());
    line->erase(line->begin(), rest);
    return line;
}

std::vector<KCsvReader::Line> KCsvReader::Lines() {
    std::vector<Line> lines;
    while (std::optional<Line> line = GetLine())
        lines.push_back(std::move(*line));
    return lines;
}

/// Stops at the comma or line feed that ends the cell.
std::string KCsvReader::ReadCell() {
    mPos = std::min(mText.find_first_not_of(" \t", mPos), mText.size());
    const bool quoted = mPos < mText.size() && mText[mPos] == Quote;
    std::string cell = quoted ? ReadQuoted() : std::string();

    const size_t start = mPos;
    mPos = std::min(mText.find_first_of(",\n", start), mText.size());
    if (!quoted) {
        cell.assign(mText, start, mPos - start);
        cell.erase(cell.find_last_not_of(" \t\r") + 1);
    }
    return cell;
}

std::string KCsvReader::ReadQuoted() {
    std::string cell;
    for (++mPos; mPos < mText.size(); ++mPos) {
        if (mText[mPos] == Quote) {
            ++mPos;
            const bool doubled = mPos < mText.size() && mText[mPos] == Quote;
            if (!doubled) break;
        }
        cell += mText[mPos];
    }
    return cell;
}

void KCsvWriter::Add(std::string_view value) {
    if (!mLineFirst) mBuilder += ',';
    mLineFirst = false;

    if (value.find_first_of("\n,\"") == std::string_view::npos && !KExtenstion::IsWhitespace(value)) {
        mBuilder += value;
        return;
    }
    mBuilder += Quote;
    for (const char character : value)
        mBuilder.append(character == Quote ? 2 : 1, character);
    mBuilder += Quote;
}

void KCsvWriter::NewLine() {
    mBuilder += "\r\n";
    mLineFirst = true;
}

void KCsvWriter::AddLine(std::span<const std::string> values) {
    for (const std::string& value : values)
        Add(value);
    NewLine();
}

} // namespace KestLib
