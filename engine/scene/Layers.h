#pragma once

#include <cstdint>
#include <string_view>

/// Every object is on one of 32 layers, by which cameras and rays choose what they see. "content/layers.xml" gives
/// them names.
namespace Flint::Layers {

inline constexpr int Count = 32;
inline constexpr int Default = 0;

/// The layer of that name or number; throws a ParseError when there is none.
int Named(std::string_view name);

/// A layer as content writes it.
struct Name {
    int number = Default;
};

void Parse(std::string_view text, Name& layer);

} // namespace Flint::Layers

namespace Flint {

/// A set of layers. Content writes it as names between blanks, or "All"; "-Name" takes one out: "All -UI".
struct LayerMask {
    uint32_t bits = ~0u;

    static constexpr LayerMask All() { return {}; }
    static constexpr LayerMask Of(int layer) { return {1u << layer}; }

    constexpr bool Has(int layer) const { return (bits >> layer & 1) != 0; }
    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return {a.bits | b.bits}; }
    friend bool operator==(LayerMask, LayerMask) = default;
};

void Parse(std::string_view text, LayerMask& mask);

} // namespace Flint
