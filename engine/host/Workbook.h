#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// Reads a spreadsheet workbook (.xlsx) into the texts of its cells. The file may come from anywhere, so whatever it
/// claims about its own size is checked before it is believed.
namespace Flint::Workbook {

inline constexpr size_t MaxUnpackedBytes = 64 << 20;
inline constexpr int MaxRows = 65536;
inline constexpr int MaxColumns = 1024;

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Sheet {
    std::string Name;
    /// By row and column, both from 0. Empty cells are absent. A number is written as the file stores it, a boolean
    /// as "True" or "False", and a formula as its last result.
    std::map<std::pair<int, int>, std::string> Cells;
};

/// The sheets in the workbook's order. Throws Error.
std::vector<Sheet> Read(std::string_view bytes);

} // namespace Flint::Workbook
