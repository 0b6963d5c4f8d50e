#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Small operations on text. Case and white space mean those of ASCII.
namespace Flint::Text {

std::string_view Trim(std::string_view text);
std::string Lower(std::string_view text);
std::string Upper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

/// The pieces between separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, char separator);
/// The runs of characters between white space.
std::vector<std::string_view> Words(std::string_view text);

} // namespace Flint::Text

/// All text is UTF-8, and lengths count characters. Each byte that belongs to no valid character reads as Replacement.
namespace Flint::Utf8 {

inline constexpr char32_t Replacement = U'\uFFFD';

/// Takes the first character off a text that is not empty.
char32_t Next(std::string_view& text);
void Append(std::string& text, char32_t character);

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);
bool IsValid(std::string_view text);
size_t Length(std::string_view text);
/// The first `count` characters, or all when there are fewer.
std::string_view Prefix(std::string_view text, size_t count);

} // namespace Flint::Utf8
