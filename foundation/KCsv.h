#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace KestLib {

/// Splits comma-separated text into lines of cells, in one pass. No input makes it fail: blanks around a cell are
/// dropped, a quoted cell may hold commas, line ends and doubled quotes, and an unclosed quote takes the rest.
class KCsvReader {
public:
    using Line = std::vector<std::string>;

    static KCsvReader Parse(std::string text) { return KCsvReader(std::move(text)); }
    static KCsvReader Load(const std::filesystem::path& filePath);

    /// The next line; a blank line has no cells. Nothing at the end of the text.
    std::optional<Line> GetLine();
    /// Moves the next line's first cells into `frontValue`, padded with empty ones, and returns the others.
    std::optional<Line> GetLine(std::span<std::string> frontValue);
    /// All the lines that are left.
    std::vector<Line> Lines();
    void Reset() { mPos = 0; }

private:
    explicit KCsvReader(std::string text) : mText(std::move(text)) {}

    std::string ReadCell();
    std::string ReadQuoted();

    std::string mText;
    size_t mPos = 0;
};

/// Builds text that KCsvReader reads.
class KCsvWriter {
public:
    void Add(std::string_view value);
    void NewLine();
    void AddLine(std::span<const std::string> values);
    const std::string& ToString() const { return mBuilder; }

private:
    std::string mBuilder;
    bool mLineFirst = true;
};

} // namespace KestLib
