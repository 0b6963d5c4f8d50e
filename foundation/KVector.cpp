/*
 * Holds the members of the float vectors that make or take a larger vector than their own, and the
 * text forms of all three. Their bodies stand here because KVector3 and KVector4 are still
 * incomplete where the header declares them inside the smaller structs.
 */
#include "foundation/KVector.h"

#include <fmt/format.h>

namespace KestLib {

// Z plays no part: (1, 5) with (3, 2, 9) becomes (1, 2).
void KVector2::TakeMin(const KVector3& m) {
    TakeMin(m.XY());
}
void KVector2::TakeMax(const KVector3& m) {
    TakeMax(m.XY());
}

// Rounds to two decimals, so vectors that differ slightly can give the same text.
std::string KVector2::ToString() const {
    return fmt::format("({:.2f}, {:.2f})", X, Y);
}
std::string KVector3::ToString() const {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", X, Y, Z);
}
std::string KVector4::ToString() const {
    return fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", X, Y, Z, W);
}

KVector3 KVector2::Xxx() const {
    return {X, X, X};
}
KVector3 KVector2::YYY() const {
    return {Y, Y, Y};
}
KVector3 KVector2::XY0() const {
    return {X, Y, 0};
}
KVector3 KVector2::XY1() const {
    return {X, Y, 1};
}
KVector4 KVector2::XXXX() const {
    return {X, X, X, X};
}
KVector4 KVector2::YYYY() const {
    return {Y, Y, Y, Y};
}
KVector4 KVector2::XXYY() const {
    return {X, X, Y, Y};
}
KVector4 KVector2::YYXX() const {
    return {Y, Y, X, X};
}
KVector4 KVector2::XYXY() const {
    return {X, Y, X, Y};
}
KVector4 KVector3::XYZ0() const {
    return {X, Y, Z, 0};
}
KVector4 KVector3::XYZ1() const {
    return {X, Y, Z, 1};
}

} // namespace KestLib
