/*
 * Runs the collection helpers against a random source with fixed answers, so that both the results
 * and the requested bounds can be compared exactly. Shuffled, RandomElement and PopLast also get
 * an empty list, for which the first two must not draw a number. The last test pins the build
 * environment's values and calls the mediation stub, where returning normally is the whole
 * expectation.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/util/BuildEnvironment.h"
#include "framework/util/CollectionUtility.h"
#include "framework/util/MediationSdkStub.h"

using OrvaneKit::Fw::BuildEnvironment;
using OrvaneKit::Fw::CollectionUtility;

namespace {
// Answers every draw with `answer` (clamped into range) and records the bounds it was asked for.
struct ScriptedRandom {
    int answer = 0;
    std::vector<std::pair<int, int>> draws;
    // Both overloads log a pair, so Next(4) and Next(0, 4) both leave {0, 4}. The upper bound is
    // exclusive, hence the clamp to bound - 1.
    int Next(int bound) {
        draws.emplace_back(0, bound);
        return std::min(answer, bound - 1);
    }
    int Next(int lo, int hi) {
        draws.emplace_back(lo, hi);
        return std::min(lo + answer, hi - 1);
    }
};
}  // namespace

TEST(CollectionUtility, ShuffledSwapsFromTheEndWithDescendingBounds) {
    ScriptedRandom random;
    const std::vector<std::string> list = {"a", "b", "c", "d"};
    // With the answer 0, index 3 swaps with 0 (d b c a), then 2 with 0 (c b d a), then 1 with 0 (b
    // c d a). Index 0 has no partner left, so three draws serve four elements.
    EXPECT_EQ(CollectionUtility::Shuffled(list, random), (std::vector<std::string>{"b", "c", "d", "a"}));
    EXPECT_EQ(random.draws, (std::vector<std::pair<int, int>>{{0, 4}, {0, 3}, {0, 2}}));
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c", "d"})) << "the given list keeps its order";

    for (const std::vector<int>& small : {std::vector<int>{}, std::vector<int>{9}}) {
        ScriptedRandom untouched;
        EXPECT_EQ(CollectionUtility::Shuffled(small, untouched), small);
        EXPECT_TRUE(untouched.draws.empty());
    }
    // The elements of vector<bool> are reached through proxy objects, not real references, so the
    // swap has to cope with those too. The answer 5 is clamped to 2 and then to 1, the very index
    // being swapped.
    std::vector<bool> flags = {true, false, false};
    ScriptedRandom last;
    last.answer = 5;
    EXPECT_EQ(CollectionUtility::Shuffled(flags, last), flags) << "k == n swaps an element with itself";
}

TEST(CollectionUtility, RandomElementDrawsOnceWithTwoBounds) {
    ScriptedRandom random;
    random.answer = 2;
    EXPECT_EQ(CollectionUtility::RandomElement(std::vector<int>{10, 20, 30, 40}, random), 30);
    EXPECT_EQ(random.draws, (std::vector<std::pair<int, int>>{{0, 4}}));
    ScriptedRandom none;
    // With nothing to choose from, the result is a default-constructed element.
    EXPECT_EQ(CollectionUtility::RandomElement(std::vector<std::string>{}, none), std::string());
    EXPECT_TRUE(none.draws.empty());
}

TEST(CollectionUtility, PopLastAndGetValueOrDefault) {
    std::vector<int> list = {4};
    EXPECT_EQ(CollectionUtility::PopLast(list), 4);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(CollectionUtility::PopLast(list), 0);
    EXPECT_TRUE(list.empty());

    const std::map<std::string, int> map = {{"zero", 0}, {"one", 1}};
    EXPECT_EQ(CollectionUtility::GetValueOrDefault(map, std::string("zero"), 7), 0)
        << "a stored default value wins";
    EXPECT_EQ(CollectionUtility::GetValueOrDefault(map, std::string("two"), 7), 7);
}

TEST(BuildEnvironment, IsAlwaysProduction) {
    EXPECT_EQ(BuildEnvironment::Current(), BuildEnvironment::Kind::Production);
    EXPECT_STREQ(BuildEnvironment::ToString(BuildEnvironment::Current()), "Production");
    EXPECT_EQ(static_cast<int>(BuildEnvironment::Kind::Release), 1);
    EXPECT_EQ(static_cast<int>(BuildEnvironment::Kind::Debug), 2);
    EXPECT_FALSE(BuildEnvironment::IsRelease(BuildEnvironment::Kind::Production));
    EXPECT_TRUE(BuildEnvironment::IsRelease(BuildEnvironment::Kind::Release));
    EXPECT_FALSE(BuildEnvironment::IsRelease(BuildEnvironment::Kind::Debug));
    // The stub accepts anything, an absent list included.
    OrvaneKit::Fw::MediationSdkStub::ApplyFlag(true);
    OrvaneKit::Fw::MediationSdkStub::ApplyTexts(nullptr);
    std::vector<std::string> texts = {"x"};
    OrvaneKit::Fw::MediationSdkStub::ApplyTexts(&texts, 0, 0);
}
