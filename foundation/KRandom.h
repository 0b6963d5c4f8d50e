#pragma once

#include "foundation/KOrderedMap.h"
#include "foundation/KVector.h"

#include <span>

/// The game's random numbers: one shared generator, for the main thread only, that takes the host's seed on its first
/// draw. It is predictable by design; keys and ids come from Flint::SecureRandom.
namespace KestLib::KRandom {

/// A xorshift128+ generator. One that is held apart gives a repeatable sequence and leaves the shared one alone.
struct XorShift {
    /// While this is 0 the generator is not seeded, and its next step seeds it.
    uint64_t s0 = 0;
    uint64_t s1 = 0;

    void Seed(uint64_t first, uint64_t second);
    uint64_t Next();
};

/// Makes the shared generator start a repeatable sequence.
void Seed(uint64_t first, uint64_t second);

uint64_t RandUInt64();
uint32_t RandUInt();
/// From 0 to 2^30 - 1.
int RandInt();
/// An empty range gives its minimum.
int RandInt(int minInclusive, int maxExclusive);
/// Maps a number drawn elsewhere into a range, as RandInt does.
int ClampRange(uint32_t randomValue, int minInclusive, int maxExclusive);
/// From 0 to 1, both included.
float RandFloat();
float RandFloat(float min, float max);
double RandDouble();
double RandDouble(double min, double max);
int RandSign();
/// Draws nothing when `probability` is 0.
bool Test(float probability);
/// A point of the cube from -1 to 1.
KVector3 RandVector();
/// Always throws KNotImplemented.
KVector3 RandDirection(KVector3 axis, float angle);
inline int RandIndex(int count) {
    return RandInt(0, count);
}
std::vector<int> RandIndices(int count);

/// Picks an index by weights that are taken as probabilities, not normalised: whatever they lack of 1 goes to the
/// first positive one, and those past a total of 1 are never picked. Without a positive weight the result is 0.
int Select(std::span<const float> weights);
/// Scales the caller's weights to a total of 1 first.
int SelectWithNormalize(std::span<float> weights);

/// Picks a key by its weight; a default value when the map is empty.
template <class T>
T Select(const KOrderedMap<T, float>& weights) {
    std::vector<float> values;
    for (const auto& [key, weight] : weights)
        values.push_back(weight);
    const int index = Select(values);
    return weights.empty() ? T{} : weights.begin()[index].first;
}

/// Picks an element by the weight that `selector` gives it. Throws std::out_of_range for an empty list.
template <class T, class Selector>
T Select(const std::vector<T>& list, Selector selector) {
    std::vector<float> weights;
    for (const T& element : list)
        weights.push_back(std::invoke(selector, element));
    return list.at(Select(weights));
}

/// Any element; a default value when the list is empty.
template <std::ranges::random_access_range List>
    requires(!std::convertible_to<List, std::string_view>)
std::ranges::range_value_t<List> SelectAny(const List& list) {
    if (std::empty(list)) return {};
    return list[RandIndex(static_cast<int>(std::size(list)))];
}

char32_t SelectAny(std::string_view text);

/// `count` distinct numbers below `max`, ascending; all of them when there are no more.
std::vector<int> SelectMany(int max, int count);

/// `count` distinct elements, in the list's order.
template <class T>
std::vector<T> SelectMany(const std::vector<T>& list, int count) {
    std::vector<T> selected;
    for (const int index : SelectMany(static_cast<int>(list.size()), count))
        selected.push_back(list[index]);
    return selected;
}

/// Permutes a run in a single cycle (Sattolo's algorithm), so that every element leaves its place.
template <class List>
void Shuffle(List& list, int start, int count) {
    const int end = start + count;
    for (int place = start; place + 1 < end; ++place)
        std::swap(list.at(place), list.at(RandInt(place + 1, end)));
}

template <class List>
void Shuffle(List& list) {
    Shuffle(list, 0, static_cast<int>(list.size()));
}

/// The indices of a run from its centre outwards: 2, 1, 3, 0, 4. Draws nothing.
std::vector<int> SnakeShuffle(int start, int count);

/// Letters and digits.
std::string RandString(int length);
/// Digits, the first of which is not 0.
std::string RandNumberString(int length);
std::string RandId();

/// Repeatable noise: a non-negative int, and a float from 0 to 1.
int NoiseInt(int n);
float NoiseFloat(int n);

} // namespace KestLib::KRandom
