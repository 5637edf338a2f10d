#include "game/util/tamsel_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <vector>

namespace TamselGames::Utils {
namespace {

TEST(TamselUtils, ShortListsStayAsTheyAre) {
  std::vector<int> empty;
  TamselUtils::Shuffle(empty);
  EXPECT_TRUE(empty.empty());
  std::vector<int> one{7};
  TamselUtils::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});
}

TEST(TamselUtils, EveryOrderOfThreeIsAboutEquallyLikely) {
  std::map<std::array<int, 3>, int> seen;
  for (int i = 0; i < 6000; ++i) {
    int a[3] = {0, 1, 2};
    TamselUtils::Shuffle(a);
    ++seen[{a[0], a[1], a[2]}];
  }
  ASSERT_EQ(seen.size(), 6u);
  // About 1000 each; the bounds lie more than six standard deviations out.
  for (const auto& [order, count] : seen) {
    EXPECT_GT(count, 800);
    EXPECT_LT(count, 1200);
  }
}

TEST(TamselUtils, ListsLongerThan255AreShuffledWhole) {
  for (std::size_t size : {256u, 1000u, 70000u}) {
    std::vector<int> list(size);
    std::iota(list.begin(), list.end(), 0);
    TamselUtils::Shuffle(list);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> identity(size);
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(sorted, identity) << size;  // the same elements
    EXPECT_NE(list, identity) << size;
    // Elements beyond a single byte's reach move too. The source cannot be seeded, so this is
    // asked only where missing it by chance is out of reach: of 256, the one element past 255
    // keeps a high value once in 256 shuffles; of 1,000, all 745 do about never.
    if (size > 256) {
      EXPECT_GT(std::count_if(list.begin() + 255, list.end(), [](int v) { return v < 255; }), 0) << size;
    }
  }
  // The index draw covers its whole range beyond one byte.
  bool high = false;
  for (int i = 0; i < 100 && !high; ++i) high = TamselUtils::Draw(1000) >= 500;
  EXPECT_TRUE(high);
}

TEST(TamselUtils, ProxyListsKeepTheirValues) {
  std::vector<bool> flags(300, false);
  flags[0] = true;
  TamselUtils::Shuffle(flags);
  EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1);
}

}  // namespace
}  // namespace TamselGames::Utils
