/*
 * Fixes the numeric edge cases of the maths, geometry, interpolation and random helpers. Much of
 * it concerns conventions that callers rely on: which end of a range is included, what empty or
 * reversed ranges give, and when a finish callback runs. The interpolator tests advance time by
 * hand through Tick, and the random tests use either exact values or properties that hold for any
 * draw.
 */
#include "foundation/KBounds.h"
#include "foundation/KInterpolators.h"
#include "foundation/KRandom.h"

#include <gmock/gmock.h>

using namespace KestLib;
using testing::ElementsAre;

TEST(KMath, RoundsHalvesToEven) {
    // Halves go to the even neighbour, so 2.5 gives 2 but 1.5 also gives 2. Values too large for
    // an int saturate, and NaN becomes 0.
    const std::pair<float, int> cases[] = {{0.5f, 0},    {1.5f, 2},   {2.5f, 2},          {-2.5f, -2}, {-3.5f, -4},
                                           {2.4999f, 2}, {-2.6f, -3}, {1e20f, INT32_MAX}, {NAN, 0}};
    for (const auto& [x, rounded] : cases)
        EXPECT_EQ(KMath::Round(x), rounded) << x;
}

TEST(KMath, TakesEmptyAndReversedRanges) {
    // In an empty range, a value below it counts as 0 and one at its edge as 1, which avoids
    // dividing by zero.
    EXPECT_EQ(KMath::Ratio(2, 3, 3), 0);
    EXPECT_EQ(KMath::Ratio(3, 3, 3), 1);
    EXPECT_EQ(KMath::Ratio(5, 10, 0), 0.5f);
    // 15 is one and a half times the range, but the ratio is held to 1, so the result is 200 and
    // not 250.
    EXPECT_EQ(KMath::RatioToValue(15, 0, 10, 100, 200), 200);
    // With reversed limits the lower-limit argument wins.
    EXPECT_EQ(KMath::Clamp(5, 10, 0), 10);
    EXPECT_EQ(KMath::MoveTowards(0, 10, 2, 1), 5);
    EXPECT_EQ(KMath::MoveTowards(0, -10, 3), -3);
}

TEST(KMath, WrapsAngles) {
    // The result lies in (-180, 180], so -180 turns into 180.
    const std::pair<float, float> cases[] = {{180, 180}, {-180, 180}, {540, 180}, {190, -170}, {-190, 170}, {360, 0}};
    for (const auto& [degree, wrapped] : cases)
        EXPECT_EQ(KMath::NormalizeWindingDegree(degree), wrapped) << degree;
    EXPECT_EQ(KMath::DeltaAngle(10, 350), 20);
    // This is one step below the float nearest to pi, 0x40490FDB, so the constant does not exceed
    // the true value.
    EXPECT_EQ(std::bit_cast<uint32_t>(KMath::PI), 0x40490FDAu);
    // Unlike its counterpart for degrees, this one leaves the negative end as it is.
    EXPECT_EQ(KMath::NormalizeWinding(-KMath::PI), -KMath::PI);
    EXPECT_EQ(KMath::NormalizeWinding(4), 4 - 2 * KMath::PI);
    EXPECT_LE(KMath::Abs(KMath::NormalizeWinding(1e30f)), KMath::PI);
}

TEST(KMath, FindsPrimesOnBothSidesOfItsTable) {
    EXPECT_TRUE(KMath::IsPrimeNumber(4093));
    // 4097 is 17 * 241, so it has no small factor that would give it away early.
    EXPECT_FALSE(KMath::IsPrimeNumber(4097));
    // The search starts above its argument: the prime 4093 does not return itself.
    EXPECT_EQ(KMath::GetNextPrime(4093), 4099u);
    EXPECT_EQ(KMath::GetNextPrimeApproximate(18), 19u);
    EXPECT_EQ(KMath::GetNextPrimeApproximate(4226324406), 4226324407u);
    // One above the largest value on offer throws, although the argument still fits in 32 bits.
    EXPECT_THROW(KMath::GetNextPrimeApproximate(4226324408), std::out_of_range);
}

TEST(KMath, CountsTheBitsOfNegativeNumbersInTwosComplement) {
    // Widening to int would extend the sign and count 32 bits, so the width of the argument's own
    // type matters.
    EXPECT_EQ(KMath::CountBits(int8_t{-1}), 8);
    EXPECT_EQ(KMath::CountBits(int16_t{-1}), 16);
    EXPECT_EQ(KMath::CountBits(INT32_MIN), 1);
    EXPECT_EQ(KMath::CountBits(int64_t{-1}), 64);
    EXPECT_EQ(KMath::CountBits(uint8_t{0}), 0);
}

TEST(KVector, DoesGeometry) {
    EXPECT_EQ(KVector3(1, 2, 3).Cross({4, 5, 6}), KVector3(-3, 6, -3));
    // Scales the vector until Z equals the argument: 2/8, 4/8 and 1.
    EXPECT_EQ(KVector3(2, 4, 8).DivideByZ(1), KVector3(0.25f, 0.5f, 1));
    EXPECT_EQ(KVector2(3, 4).Project({2, 0}), KVector2(3, 0));
    KVector3 v(3, 4, 0);
    // Returns the former length and changes the vector in place.
    EXPECT_EQ(v.Normalize(), 5);
    EXPECT_EQ(v.ToString(), "(0.60, 0.80, 0.00)");
    EXPECT_THROW(v[3], std::out_of_range);
    // Negating zero gives -0, which equals 0 but has other bits. Equal vectors must hash alike to
    // work as keys.
    EXPECT_EQ(std::hash<KVector3>{}(-KVector3::Zero), std::hash<KVector3>{}(KVector3::Zero));
}

TEST(KBoundBox, GrowsFromEmptyAndScalesAboutItsCentre) {
    KBoundBox box = KBoundBox::Empty();
    box.Add(KVector3(2, 0, 6));
    box.Add(KVector3(0, 4, 0));
    box.Add(KBoundBox::Empty());
    // The index is read as bits for X, Y and Z: 5 is 101 in binary, so X and Z come from the
    // maximum and Y from the minimum.
    EXPECT_EQ(box.Corner(5), KVector3(2, 0, 6));
    // The centre (1, 2, 3) stays, and the half extents of (1, 2, 3) double around it.
    box.Scale(2);
    EXPECT_EQ(box.Min, KVector3(-1, -2, -3));
    EXPECT_EQ(box.Max, KVector3(3, 6, 9));
}

TEST(Interpolators, AVectorLerpLandsOnItsEndAndFinishesOnce) {
    std::vector<float> steps;
    int finishes = 0;
    KVectorLerp lerp({}, {4, 0, 0}, 2, [&](KVector3 value, float) { steps.push_back(value.X); }, [&] { ++finishes; });
    EXPECT_FALSE(lerp.Tick(0.5f));
    EXPECT_TRUE(lerp.Tick(10));
    // A finished lerp keeps returning true but calls neither callback again.
    EXPECT_TRUE(lerp.Tick(1));
    EXPECT_THAT(steps, ElementsAre(1, 4));
    EXPECT_EQ(finishes, 1);
    // With no duration the lerp finishes inside its constructor, before any Tick.
    EXPECT_TRUE(KVectorLerp({}, {}, 0, [](KVector3, float) {}, [&] { ++finishes; }).Finished());
    EXPECT_EQ(finishes, 2);
}

TEST(Interpolators, AFloatLerpCanStartItsNextMoveAsItFinishes) {
    KFloatLerp lerp;
    // The callback restarts the very lerp that is calling it, so finishing must not overwrite the
    // new move afterwards. The second Tick brings it halfway, to 15, and Cancel keeps that value
    // without reporting a finish.
    lerp.Do(0, 1, 1, [](float) {}, [&] { lerp.Do(10, 20, 2, [](float) {}, [] { FAIL(); }); });
    lerp.Tick(1);
    lerp.Tick(1);
    lerp.Cancel();
    lerp.Tick(1);
    EXPECT_EQ(lerp.Value(), 15);
}

TEST(Interpolators, ANewDestinationStartsFromWhereTheValueStands) {
    KFloatInterpolator value(10);
    value.SetDest(20, 2);
    EXPECT_EQ(value.Tick(1), 15);
    // The new move starts at the current 15, so half of its time leads to 10.
    value.SetDest(5, 2);
    EXPECT_EQ(value.Tick(1), 10);
    EXPECT_EQ(value.Tick(5), 5);
    EXPECT_TRUE(value.Arrived());
}

TEST(KRandom, StepsAsXorShift128Plus) {
    KRandom::XorShift generator;
    generator.Seed(1, 2);
    EXPECT_EQ(generator.Next(), 0x6DFC7B5724282815u);
    EXPECT_EQ(generator.Next(), 0x6E601536A1CDEF3u);
}

TEST(KRandom, AnEmptyRangeGivesItsMinimum) {
    EXPECT_EQ(KRandom::RandInt(3, 3), 3);
    EXPECT_EQ(KRandom::ClampRange(7, 5, -5), 5);
    // The span of 2^32 - 1 does not fit in an int. INT32_MIN + 4294967294 gives 2147483646, one
    // below the maximum.
    EXPECT_EQ(KRandom::ClampRange(UINT32_MAX - 1, INT32_MIN, INT32_MAX), INT32_MAX - 1);
}

TEST(KRandom, WhatWeightsLackGoesToTheFirstPositiveOne) {
    KRandom::Seed(1, 1);
    // The weights add up to 0.8. The missing 0.2 goes to z, the first with a positive weight, for
    // a share of 0.7 or about 7000 picks; "never" must not receive it.
    const KOrderedMap<std::string, float> weights = {{"never", 0}, {"z", 0.5f}, {"a", 0.3f}};
    std::map<std::string, int> picks;
    for (int i = 0; i < 10000; ++i)
        ++picks[KRandom::Select(weights)];
    EXPECT_EQ(picks["never"], 0);
    EXPECT_NEAR(picks["z"], 7000, 200);
    EXPECT_EQ(KRandom::Select(std::vector<float>{}), 0);
}

TEST(KRandom, AShuffleMovesEveryElement) {
    // Starts at 2, since a single element has nowhere else to go.
    for (int count = 2; count < 40; ++count) {
        const std::vector<int> indices = KRandom::RandIndices(count);
        EXPECT_EQ(std::ssize(std::set(indices.begin(), indices.end())), count);
        for (int i = 0; i < count; ++i)
            EXPECT_NE(indices[i], i);
        EXPECT_TRUE(std::ranges::is_sorted(KRandom::SelectMany(count, count / 2)));
    }
    EXPECT_THAT(KRandom::SelectMany(3, 7), ElementsAre(0, 1, 2));
    EXPECT_THAT(KRandom::SnakeShuffle(0, 4), ElementsAre(2, 1, 3, 0));
}
