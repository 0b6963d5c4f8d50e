/*
 * Pins down the order and the indices that the searches and the sorted, ranked and
 * insertion-ordered containers promise. Most tests run a chain of changes on one container, so
 * each expected index depends on the calls before it, and moving a line changes the results below
 * it. Equal keys and scores get special attention, since their relative order is part of the
 * contract.
 */
#include "foundation/KOrderedMap.h"
#include "foundation/KRankSet.h"
#include "foundation/KSortedArray.h"

#include <gmock/gmock.h>

using namespace KestLib;
using testing::ElementsAre;
using testing::Pair;

TEST(KSearch, FindsBothBoundsOfAKey) {
    const std::vector list = {1, 2, 2, 2, 4};
    // Each case is a key, its lower bound and its exclusive upper bound. For 2 they are 1 and 4;
    // for the absent 3 both are 4, the place where it would be inserted.
    const std::array<int, 3> cases[] = {{0, 0, 0}, {2, 1, 4}, {3, 4, 4}, {5, 5, 5}};
    for (const auto [key, lower, upper] : cases) {
        // Starting from -1 shows that both bounds are written even when the key is not found.
        int first = -1, last = -1;
        EXPECT_EQ(KExtenstion::EqualRange(list, key, first, last), lower != upper) << key;
        EXPECT_EQ(std::pair(first, last), std::pair(lower, upper)) << key;
    }
    // The last two arguments are a start and a count: only indices 1 and 2 are searched, so the
    // answer stops at 3 although 9 exceeds the whole list. Start 4 with count 2 would run past the
    // five elements.
    EXPECT_EQ(KExtenstion::UpperBound(list, 9, 1, 2), 3);
    EXPECT_THROW(KExtenstion::LowerBound(list, 9, 4, 2), std::out_of_range);
}

TEST(KSearch, PartitionKeepsTheRemainder) {
    const std::vector list = {1, 2, 3, 4, 5};
    const auto chunks = [&](int size) {
        std::vector<std::vector<int>> result;
        for (const auto& chunk : KExtenstion::Partition(list, size))
            result.push_back(chunk);
        return result;
    };
    EXPECT_THAT(chunks(3), ElementsAre(ElementsAre(1, 2, 3), ElementsAre(4, 5)));
    EXPECT_THAT(chunks(5), ElementsAre(list));
    // A size of zero means one chunk with everything, whereas a negative size throws.
    EXPECT_THAT(chunks(0), ElementsAre(list));
    EXPECT_THROW(chunks(-1), std::out_of_range);
}

TEST(KSortedList, EqualKeysKeepTheOrderOfTheirArrival) {
    KSortedList<int, char> list;
    for (const auto& [key, value] : {std::pair(5, 'a'), {3, 'b'}, {5, 'c'}, {1, 'd'}})
        list.Add(key, value);
    // The list now reads 1d, 3b, 5a, 5c, and a lookup by key finds the first of its equals.
    EXPECT_EQ(list.Get(5), 'a');
    EXPECT_EQ(list.IndexOf(5, 'c'), 3);
    EXPECT_EQ(list.LookupIndex(0), -1);
    // Set replaces the first value under the key, giving 1d, 3b, 5e, 5c.
    EXPECT_EQ(list.Set(5, 'e'), 2);
    // The item d takes key 5 and goes behind its equals, so the list becomes 3b, 5e, 5c, 5d.
    EXPECT_EQ(list.ChangeKey(0, 5), 3);
    EXPECT_TRUE(std::ranges::equal(list.EqualRange(5), std::string_view("ecd")));
    EXPECT_EQ(list.RemoveAll(5), 3);
    EXPECT_FALSE(list.Remove(7));
    EXPECT_THROW(list.RemoveAt(1), std::out_of_range);
}

TEST(KSortedArray, AChangedItemMovesToKeepTheOrder) {
    KSortedArray<int> array;
    for (const int item : {7, 1, 5, 3})
        array.Add(item);
    // From 1, 3, 5, 7 the 1 becomes 6 and lands at index 2. The next call turns the 7 at index 3
    // into 2, which moves to the front.
    EXPECT_EQ(array.Change(0, 6), 2);
    EXPECT_EQ(array.Change(3, 2), 0);
    EXPECT_EQ(array.RemoveAll(5), 1);
    std::array<int, 4> copy{};
    array.CopyTo(copy, 1);
    EXPECT_THAT(copy, ElementsAre(0, 2, 3, 6));
}

TEST(KRankSet, EqualScoresShareARank) {
    KRankSet<char, int> set;
    for (const auto& [key, score] : {std::pair('a', 50), {'b', 30}, {'c', 50}, {'d', 10}})
        set.Add(key, score);
    int index = 0, rank = 0;
    EXPECT_TRUE(set.GetRank('c', index, rank));
    // The order is ascending: d, b, a, c. So c stands at index 3 but shares rank 2 with a.
    EXPECT_EQ(std::pair(index, rank), std::pair(3, 2));
    EXPECT_EQ(set.Set('b', 60), 3);
    EXPECT_THROW(set.Add('a', 1), std::invalid_argument);
    EXPECT_EQ(set.Count(), 4);
}

TEST(KRankSet, AnUpdatedObjectMovesToItsNewScore) {
    KRankSet2<char, int, int> set([](int score) { return score; });
    for (const auto& [key, score] : {std::pair('p', 100), {'q', 90}, {'r', 90}, {'s', 80}})
        set.Add(key, std::make_shared<int>(score));
    *set.GetData('p') = 85;
    int previous = -1;
    // This set puts the highest score first. Changing the object behind the pointer does not move
    // it; Update reads the score of 85 anew and shifts p from index 0 to 2, behind both nineties.
    EXPECT_EQ(set.Update('p', previous), 2);
    EXPECT_EQ(previous, 0);
    // A range that reaches beyond the four entries is cut short, but one that starts beyond them
    // gives null.
    EXPECT_THAT(*set.GetDataRange(2, 5), ElementsAre(set.GetData('p'), set.GetData('s')));
    EXPECT_FALSE(set.GetDataRange(4, 1));
}

TEST(KOrderedMap, KeepsTheOrderOfInsertionThroughRemovals) {
    KOrderedMap<std::string, int> map = {{"z", 1}, {"m", 2}, {"a", 3}};
    map.erase("z");
    // Assigning to an existing key keeps its place, while the erased z returns at the end.
    map["a"] = 4;
    map["z"] = 5;
    EXPECT_THAT(std::vector(map.begin(), map.end()), ElementsAre(Pair("m", 2), Pair("a", 4), Pair("z", 5)));
}
