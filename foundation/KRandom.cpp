/*
 * Draws every kind of random value from one 64-bit generator step: narrower ints, floats, ranges,
 * shuffles and weighted picks all reduce to XorShift::Next on the shared state. The number and
 * order of draws is therefore part of a seeded sequence, and adding a draw anywhere changes all
 * later results. The noise functions stand apart: they hash their argument and touch no state.
 */
#include "foundation/KRandom.h"

#include "engine/core/Text.h"
#include "engine/host/Clock.h"
#include "foundation/KCipher.h"
#include "foundation/KErrors.h"

#include <numeric>

namespace KestLib::KRandom {

namespace {

constexpr std::string_view RandCharSet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

XorShift sharedGenerator;

std::vector<int> Sequence(int count) {
    std::vector<int> numbers(std::max(count, 0));
    std::iota(numbers.begin(), numbers.end(), 0);
    return numbers;
}

uint32_t Noise(int n, uint32_t offset) {
    // The shift binds tighter than the xor. The products wrap in unsigned arithmetic, where
    // overflow is defined; n = 0 leaves just `offset`.
    const auto m = static_cast<uint32_t>(n ^ n >> 13);
    return m * (m * m * 60493 + 19990303) + offset;
}

} // namespace

void XorShift::Seed(uint64_t first, uint64_t second) {
    // Both multipliers are odd, so a word becomes 0 only if its argument is 0. Pass a non-zero
    // `first`, or the next draw seeds from the host instead.
    s0 = first * 0x2545F4914F6CDD1D;
    s1 = second * 0x106689D45497FDB5;
}

uint64_t XorShift::Next() {
    // The host's seed may be 0, which neither word can take.
    if (s0 == 0) Seed(uint64_t{Flint::Clock::Seed()} + 1, ~uint64_t{Flint::Clock::Seed()});
    const uint64_t x = s0 ^ s0 << 23;
    const uint64_t y = s1;
    s0 = y;
    s1 = x ^ y ^ y >> 26 ^ x >> 17;
    return s1 + y;
}

void Seed(uint64_t first, uint64_t second) {
    sharedGenerator.Seed(first, second);
}

uint64_t RandUInt64() {
    return sharedGenerator.Next();
}
uint32_t RandUInt() {
    return static_cast<uint32_t>(RandUInt64());
}
int RandInt() {
    return static_cast<int>(RandUInt() & 0x3FFFFFFF);
}
int RandInt(int minInclusive, int maxExclusive) {
    return ClampRange(RandUInt(), minInclusive, maxExclusive);
}

int ClampRange(uint32_t randomValue, int minInclusive, int maxExclusive) {
    // The width needs 64 bits, as the full int range does not fit in 32. For 17 in 5 to 10 the
    // width is 5, 17 % 5 is 2 and the result is 7.
    const int64_t width = int64_t{maxExclusive} - minInclusive;
    return width > 0 ? static_cast<int>(minInclusive + randomValue % width) : minInclusive;
}

float RandFloat() {
    // The largest draws round up to 2^32 as a float, which is how exactly 1 can come out.
    return static_cast<float>(RandUInt()) * 0x1p-32f;
}
float RandFloat(float min, float max) {
    return KMath::Lerp(min, max, RandFloat());
}
double RandDouble() {
    return static_cast<double>(RandUInt64()) * 0x1p-64;
}
double RandDouble(double min, double max) {
    return (max - min) * RandDouble() + min;
}
int RandSign() {
    return Test(0.5f) ? 1 : -1;
}
bool Test(float probability) {
    // A draw can be exactly 0, so 0 is ruled out first; a probability of 1 passes for every draw.
    return probability != 0 && probability >= RandFloat();
}
KVector3 RandVector() {
    return {RandFloat(-1, 1), RandFloat(-1, 1), RandFloat(-1, 1)};
}
KVector3 RandDirection(KVector3, float) {
    throw KNotImplemented("KRandom::RandDirection");
}

std::vector<int> RandIndices(int count) {
    std::vector<int> indices = Sequence(count);
    Shuffle(indices);
    return indices;
}

int Select(std::span<const float> weights) {
    const float draw = RandFloat();
    float sum = 0;
    // The running sum meets the draw strictly, so a zero weight is not picked here. Weights 0.2
    // and 0.3 with a draw of 0.4 give sums 0.2 and 0.5, hence index 1.
    auto picked = std::ranges::find_if(weights, [&](float weight) { return draw < (sum += weight); });
    if (picked == weights.end()) picked = std::ranges::find_if(weights, [](float weight) { return weight > 0; });
    return picked == weights.end() ? 0 : static_cast<int>(picked - weights.begin());
}

int SelectWithNormalize(std::span<float> weights) {
    const float sum = std::accumulate(weights.begin(), weights.end(), 0.f);
    // Leaves before dividing by 0, with the weights untouched and nothing drawn.
    if (sum == 0) return 0;
    for (float& weight : weights)
        weight /= sum;
    return Select(weights);
}

char32_t SelectAny(std::string_view text) {
    // Decoding first makes the pick a whole code point, not one byte of a longer sequence.
    return SelectAny(Flint::Utf8::Decode(text));
}

std::vector<int> SelectMany(int max, int count) {
    if (count < 0) throw std::out_of_range("Cannot select a negative count");
    if (count >= max) return Sequence(max);
    std::vector<int> numbers = RandIndices(max);
    numbers.resize(count);
    std::ranges::sort(numbers);
    return numbers;
}

std::vector<int> SnakeShuffle(int start, int count) {
    // An even count has no middle, so the upper one is taken: start 10 and count 4 give 12, 11,
    // 13, 10.
    const int centre = (count + 2 * start) / 2;
    std::vector<int> indices;
    for (int k = 1; k <= count; ++k)
        indices.push_back(k % 2 == 1 ? centre + k / 2 : centre - k / 2);
    return indices;
}

std::string RandString(int length) {
    std::string text;
    for (int i = 0; i < length; ++i)
        text += RandCharSet[RandIndex(RandCharSet.size())];
    return text;
}

std::string RandNumberString(int length) {
    std::string text;
    for (int i = 0; i < length; ++i)
        text += std::to_string(RandInt(i == 0 ? 1 : 0, 10));
    return text;
}

std::string RandId() {
    // In Base64, 16 bytes fill 22 characters before the padding.
    constexpr size_t UnpaddedLength = 22;
    return std::to_string(RandInt(1000, 10000)) + "-" + ToBase64(KCipher::GenerateNewKey()).substr(0, UnpaddedLength);
}

int NoiseInt(int n) {
    return static_cast<int>(Noise(n, 1376312589) & 0x7FFFFFFF);
}

float NoiseFloat(int n) {
    // These 22 bits fit a float exactly, so the division reaches 1 but never passes it.
    constexpr uint32_t Mask = 0x3FFFFF;
    return static_cast<float>(Noise(n, 580877) & Mask) / Mask;
}

} // namespace KestLib::KRandom
