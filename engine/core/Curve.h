#pragma once

#include <string_view>
#include <vector>

namespace Flint {

/// A value over time, as a cubic spline through keys. Before the first key and after the last it holds their values;
/// without keys it is 0.
///
/// In content it is written as keys between commas, each "time value", optionally followed by one slope or by the
/// slopes into and out of the key: "0 0, 0.3 1.2, 1 1 0". Slopes that are left out follow the neighbouring keys without
/// overshooting them, so two bare keys make a straight line.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inSlope = 0;
        float outSlope = 0;
    };

    Curve() = default;
    /// The keys are in order of time.
    explicit Curve(std::vector<Key> keys) : mKeys(std::move(keys)) {}

    static Curve Linear(float fromTime, float from, float toTime, float to);
    static Curve EaseInOut(float fromTime, float from, float toTime, float to);

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return mKeys; }
    bool Empty() const { return mKeys.empty(); }
    float EndTime() const { return mKeys.empty() ? 0 : mKeys.back().time; }

private:
    std::vector<Key> mKeys;
};

void Parse(std::string_view text, Curve& curve);

} // namespace Flint
