#pragma once

#include <string>

/// Values that nobody can guess, from the system's own source. No seed reaches them.
namespace Flint::SecureRandom {

std::string Bytes(size_t count);
/// That many bytes, as twice as many lower-case hexadecimal digits.
std::string Hex(size_t byteCount);

} // namespace Flint::SecureRandom
