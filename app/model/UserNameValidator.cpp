/*
 * Filters byte by byte, which leaves multibyte UTF-8 characters whole because the invalid ones are
 * all ASCII, then cuts to length.
 */
#include "app/model/UserNameValidator.h"

#include "engine/core/Text.h"

namespace Vorlane::UserNameValidator {

std::string Validate(std::string_view name) {
    std::string cleaned;
    for (const char byte : name) {
        // Compares with the output, so "a - b" becomes "a b".
        const bool secondSpace = byte == ' ' && cleaned.ends_with(' ');
        if (!secondSpace && Invalid.find(byte) == Invalid.npos) cleaned += byte;
    }
    return std::string(Flint::Utf8::Prefix(cleaned, MaxLength));
}

std::string Validate(std::string_view name, bool& changed) {
    std::string cleaned = Validate(name);
    changed = cleaned != name;
    return cleaned;
}

} // namespace Vorlane::UserNameValidator
