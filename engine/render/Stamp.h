#pragma once

#include <cstdint>

namespace Flint {

/// Tells one state of a thing from every other, of this thing or of any that came before it at the same address. Its
/// owner takes a new one with each change.
class Stamp {
public:
    bool operator==(const Stamp&) const = default;

private:
    static inline uint64_t sLast = 0;

    uint64_t mNumber = ++sLast;
};

} // namespace Flint
