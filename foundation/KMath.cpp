/*
 * Holds the scalar helpers that need more than one expression: easing, float to int conversion,
 * angle wrapping and primes. The prime functions build on one another: a sieve answers for small
 * numbers and supplies trial divisors for larger ones, GetNextPrime steps through that test, and
 * the approximate ladder is built from GetNextPrime. Both tables are built once, on first use.
 */
#include "foundation/KMath.h"

#include "foundation/KSearch.h"

#include <algorithm>
#include <bitset>
#include <limits>
#include <vector>

namespace KestLib::KMath {

namespace {

constexpr uint32_t LargestUInt = std::numeric_limits<uint32_t>::max();

int ToInt(double whole) {
    // Casting an out-of-range double to int is undefined, hence the clamp, and NaN would pass
    // through the clamp unchanged.
    if (std::isnan(whole)) return 0;
    return static_cast<int>(
        std::clamp<double>(whole, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::bitset<KEY_PRIMES> InitKeyPrimeTable() {
    std::bitset<KEY_PRIMES> primes;
    primes.set().reset(0).reset(1);
    for (size_t factor = 2; factor < KEY_PRIMES / 2; ++factor)
        for (size_t multiple = 2 * factor; multiple < KEY_PRIMES; multiple += factor)
            primes.reset(multiple);
    return primes;
}

std::vector<uint32_t> InitApproxPrimeTable() {
    constexpr uint32_t FirstRung = 17;
    constexpr double Growth = 1.02;

    std::vector<uint32_t> ladder;
    for (uint32_t prime = FirstRung; prime != LargestUInt;) {
        ladder.push_back(prime);
        const double grown = std::floor(prime * Growth);
        // GetNextPrime moves strictly upwards, so the ladder grows even where 2% is less than 1:
        // 17 grows to 17.34, is floored to 17 and yields 19.
        prime = grown >= LargestUInt ? LargestUInt : GetNextPrime(static_cast<uint32_t>(grown));
    }
    return ladder;
}

} // namespace

float CosLerp(float v1, float v2, float a) {
    // The cosine runs from -1 to 1 as `a` goes from 0 to 1, so a = 0.25 gives a blend of about
    // 0.146.
    return Lerp(v1, v2, (Cos((1 - a) * PI) + 1) * 0.5f);
}

int Ceiling(float x) {
    return ToInt(std::ceil(x));
}
int Floor(float x) {
    return ToInt(std::floor(x));
}
int Round(float x) {
    return ToInt(std::nearbyint(x));
}
int Truncate(float x) {
    return ToInt(std::trunc(x));
}

float NormalizeWinding(float r) {
    constexpr float FullTurn = 2 * PI;
    constexpr float ManyTurns = 1e4f;

    // Taking one turn off a huge float does not change it, so stepping alone would never end.
    if (Abs(r) > ManyTurns) r = std::fmod(r, FullTurn);
    while (r > PI)
        r -= FullTurn;
    while (r < -PI)
        r += FullTurn;
    return r;
}

float NormalizeWindingDegree(float degree) {
    // Flooring also lifts negative angles into the positive turn: -90 becomes 270, then -90 again.
    const float wrapped = degree - std::floor(degree / 360) * 360;
    return wrapped > 180 ? wrapped - 360 : wrapped;
}

bool IsPrimeNumber(uint32_t p) {
    static const std::bitset<KEY_PRIMES> keyPrimes = InitKeyPrimeTable();
    if (p < KEY_PRIMES) return keyPrimes[p];
    if (p % 2 == 0) return false;

    const auto limit = static_cast<uint32_t>(std::sqrt(p)) + 1;
    for (uint32_t divisor = 3; divisor <= limit; divisor += 2) {
        // A composite divisor is skipped because its smaller prime factors were already tried.
        const bool knownComposite = divisor < KEY_PRIMES && !keyPrimes[divisor];
        if (!knownComposite && p % divisor == 0) return false;
    }
    return true;
}

uint32_t GetNextPrime(uint32_t p) {
    while (p != LargestUInt)
        if (IsPrimeNumber(++p)) break;
    return p;
}

uint32_t GetNextPrimeApproximate(uint32_t p) {
    static const std::vector<uint32_t> ladder = InitApproxPrimeTable();
    return ladder.at(KExtenstion::LowerBound(ladder, p));
}

} // namespace KestLib::KMath
