#pragma once

#include <boost/describe.hpp>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Flint {

/// How a value travels from the previous key to this one. `Back` overshoots and settles, `Hold` jumps on arrival,
/// and `Spline` flows through the keys without stopping at them.
BOOST_DEFINE_ENUM_CLASS(Ease, Linear, Smooth, In, Out, Back, Hold, Spline)

float Eased(Ease ease, float t);

/// Where a time lies among keys: `amount` of the way, eased, from one to the next.
struct KeySpan {
    size_t from = 0;
    size_t to = 0;
    float amount = 0;

    /// The keys, which have a `time` and an `ease`, are in order and not empty. Outside them the nearest one holds.
    template <class Key>
    static KeySpan Find(const std::vector<Key>& keys, float time) {
        const auto next = size_t(std::ranges::upper_bound(keys, time, {}, &Key::time) - keys.begin());
        if (next == 0) return {};
        if (next == keys.size()) return {next - 1, next - 1};
        const float start = keys[next - 1].time;
        return {next - 1, next, Eased(keys[next].ease, (time - start) / (keys[next].time - start))};
    }
};

} // namespace Flint
