/*
 * Builds curves from numbers or text and evaluates them as cubic Hermite pieces. Parse collects
 * the keys first and then fills in the slopes that the text left out, using the secants to the
 * neighbouring keys. Evaluate finds the two keys around a time and blends their values and slopes.
 */
#include "engine/core/Curve.h"

#include "engine/core/Parse.h"

#include <algorithm>

namespace Flint {
namespace {

float Secant(const Curve::Key& from, const Curve::Key& to) {
    return (to.value - from.value) / (to.time - from.time);
}

/// The harmonic mean of the two secants keeps the spline between its keys.
float NaturalSlope(const std::vector<Curve::Key>& keys, size_t index) {
    if (keys.size() < 2) return 0;
    if (index == 0) return Secant(keys[0], keys[1]);
    const float before = Secant(keys[index - 1], keys[index]);
    if (index + 1 == keys.size()) return before;
    const float after = Secant(keys[index], keys[index + 1]);
    // Secants of 1 and 3 give 1.5. If they differ in sign or one is flat, the slope is 0, so a
    // peak stays at its key.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

} // namespace

Curve Curve::Linear(float fromTime, float from, float toTime, float to) {
    const float slope = toTime > fromTime ? (to - from) / (toTime - fromTime) : 0;
    return Curve({{fromTime, from, slope, slope}, {toTime, to, slope, slope}});
}

Curve Curve::EaseInOut(float fromTime, float from, float toTime, float to) {
    return Curve({{fromTime, from}, {toTime, to}});
}

float Curve::Evaluate(float time) const {
    if (mKeys.empty()) return 0;
    // Finds the first key strictly later than the time, so the span below is above zero even where
    // two keys share a time.
    const auto next = std::ranges::upper_bound(mKeys, time, {}, &Key::time);
    if (next == mKeys.begin()) return next->value;
    const Key& from = *std::prev(next);
    if (next == mKeys.end()) return from.value;

    const float span = next->time - from.time;
    const float t = (time - from.time) / span, rest = 1 - t;
    const float eased = t * t * (3 - 2 * t);
    // From 0 to 2 over one second with both slopes 2, a time of 0.25 gives 0.3125 + 0.1875 = 0.5.
    return from.value + (next->value - from.value) * eased +
           span * t * rest * (rest * from.outSlope - t * next->inSlope);
}

void Parse(std::string_view text, Curve& curve) {
    std::vector<Curve::Key> keys;
    std::vector<size_t> withoutSlopes;
    for (const std::string_view key : Text::Split(text, ',')) {
        const auto n = Parsed<std::vector<float>>(key);
        if (n.size() < 2 || n.size() > 4) throw ParseError(Text::Trim(key), "a key: time, value and up to two slopes");
        if (!keys.empty() && n[0] <= keys.back().time) throw ParseError(text, "a curve whose times rise");
        if (n.size() == 2) withoutSlopes.push_back(keys.size());
        // A single slope serves both sides, as n.back() is then n[2]. For a bare key the slopes
        // are placeholders until the loop below.
        keys.push_back({n[0], n[1], n.size() > 2 ? n[2] : 0, n.back()});
    }
    // This waits for the whole list because a slope also depends on the key after it.
    for (const size_t index : withoutSlopes)
        keys[index].inSlope = keys[index].outSlope = NaturalSlope(keys, index);
    curve = Curve(std::move(keys));
}

} // namespace Flint
