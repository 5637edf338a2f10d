/*
 * Checks that a change in Settings reaches the rest of a scene: the washing machine, the table,
 * the helpers and the listeners of OnValuesChanged. Build() makes the scene from SceneValues, a
 * test calls an upgrade or LoadPlayer(), and the outcome is read from those objects as well as
 * from Settings. Upgrades also report an analytics event with the new value, while loading must
 * report none. GeneralFormat is tested separately, without a scene, under a changed global locale.
 */
#include <gtest/gtest.h>

#include <functional>
#include <locale>
#include <string>

#include "game/core/general_format.h"
#include "tests/support/game_flow_scene.h"

namespace lido {
namespace {

class SettingsTest : public test::GameFlowTest {};
using test::SceneValues;

// One row of the upgrade table. `setUp` may be null and otherwise adjusts the values before the
// scene is built; `value` turns whole-number settings into float so that one exact comparison
// serves them all. `what` is more than a label: the log check compares it with a case name, so
// renaming a case can change what is expected.
struct UpgradeCase {
  const char* what;
  std::function<void(SceneValues&)> setUp;
  void (Settings::*upgrade)();
  std::function<float(const Settings&)> value;
  float expected;
  const char* eventName;
};

TEST_F(SettingsTest, EachUpgradeChangesItsValueTellsEveryoneAndReportsTheNewValue) {
  // The two floor cases differ only in the log. 1.1 - 0.2 falls below one second and is raised to
  // 1, with a log line; 1.2f - 0.2f rounds to exactly 1 in single precision, so nothing is raised
  // and nothing is logged.
  const UpgradeCase cases[] = {
      {"towels", nullptr, &Settings::UpgradeTowels, [](const Settings& s) { return float(s.tableCapacity); }, 5,
       "TableCapacityUpgrade: 5"},
      {"washing capacity", nullptr, &Settings::UpgradeWashingCapacity,
       [](const Settings& s) { return float(s.washingCapacity); }, 6, "WashingCapacityUpgrade: 6"},
      {"washing speed", nullptr, &Settings::UpgradeWashingSpeed, [](const Settings& s) { return s.washingTime; },
       3.f - 0.2f, "WashingSpeedUpgrade: 2.8"},
      {"washing speed below the floor", [](SceneValues& v) { v.washingTime = 1.1f; }, &Settings::UpgradeWashingSpeed,
       [](const Settings& s) { return s.washingTime; }, 1.f, "WashingSpeedUpgrade: 1"},
      {"washing speed onto the floor", [](SceneValues& v) { v.washingTime = 1.2f; }, &Settings::UpgradeWashingSpeed,
       [](const Settings& s) { return s.washingTime; }, 1.f, "WashingSpeedUpgrade: 1"},
      {"cleaning time", nullptr, &Settings::UpgradeCleaningTime, [](const Settings& s) { return s.cleaningTime; },
       3.f - 0.2f, "CleaningTimeUpgrade: 2.8"},
      {"helper cleaning time", nullptr, &Settings::UpgradeHelperCleaningTime,
       [](const Settings& s) { return s.helperCleaningTime; }, 3.5f, "HelperCleaningTimeUpgrade: 3.5"},
      {"helper capacity", nullptr, &Settings::UpgradeHelperCapacity,
       [](const Settings& s) { return float(s.helperMaxStack); }, 4, "HelperMaxStep: 4"},
      {"helper amount", nullptr, &Settings::UpgradeHelperAmount,
       [](const Settings& s) { return float(s.helperAmount); }, 1, "HelperAmountUpgrade: 1"},
  };
  for (const UpgradeCase& c : cases) {
    SCOPED_TRACE(c.what);
    SceneValues v;
    if (c.setUp) c.setUp(v);
    auto& s = Build(v);
    // The scene settles first, then the events so far are dropped and counting starts, so that
    // what is checked below comes from the upgrade alone.
    s.world.Step(5);
    analytics.Clear();
    auto changed = Count(Settings::OnValuesChanged);

    (s.settings->*c.upgrade)();

    EXPECT_EQ(c.value(*s.settings), c.expected);
    EXPECT_EQ(*changed, 1);
    EXPECT_EQ(analytics.CustomNames(), std::vector<std::string>{c.eventName});
    EXPECT_EQ(s.machine->washingTime, s.settings->washingTime);
    EXPECT_EQ(s.machine->capacity, s.settings->washingCapacity);
    EXPECT_EQ(s.table->currentCapacity, s.settings->tableCapacity);
    EXPECT_EQ(s.helpers->helpers.size(), static_cast<size_t>(s.settings->helperAmount));
    // Only a wash that would drop below one second says so.
    EXPECT_EQ(s.world.log().lines().size() - 1, std::string(c.what) == "washing speed below the floor" ? 1u : 0u)
        << "beside the missing save's line";
  }
}

TEST_F(SettingsTest, TenWashingSpeedUpgradesFromThreeStopAtOneSecond) {
  auto& s = Build();
  for (int i = 0; i < 10; ++i) s.settings->UpgradeWashingSpeed();
  EXPECT_EQ(s.settings->washingTime, 1.f);
  EXPECT_EQ(analytics.CustomNames(), (std::vector<std::string>{"WashingSpeedUpgrade: 2.8", "WashingSpeedUpgrade: 2.6",
                                                               "WashingSpeedUpgrade: 2.4", "WashingSpeedUpgrade: 2.2",
                                                               "WashingSpeedUpgrade: 2", "WashingSpeedUpgrade: 1.8",
                                                               "WashingSpeedUpgrade: 1.6", "WashingSpeedUpgrade: 1.4",
                                                               "WashingSpeedUpgrade: 1.2", "WashingSpeedUpgrade: 1"}));
  // The tenth step lands a hair below one second in single precision.
  EXPECT_EQ(s.world.log().Count("0.9999996"), 1);
}

TEST_F(SettingsTest, AnUpgradeBringsAnOverfullTableBackToItsCapacity) {
  SceneValues v;
  v.tableCurrentCapacity = 6;
  v.tableCapacity = 4;
  auto& s = Build(v);
  // Towel 1 is hidden by hand and must be visible again afterwards. The upgrade concerns washing,
  // not the table, which shows that any change of values makes the table refill to its capacity of
  // 4.
  s.table->cleanTowels[1]->SetActive(false);  // a towel out on a lounger
  s.settings->UpgradeWashingCapacity();
  EXPECT_EQ(s.table->currentCapacity, 4);
  EXPECT_EQ(s.HiddenTowels(), (std::vector<int>{4, 5, 6, 7}));
}

TEST_F(SettingsTest, LoadingTakesTheTowelsOnLoungersOffTheTableFromTheTopDown) {
  // In these rows a seat in state 0 or 1 takes one towel and state 2 takes none. With capacity 6,
  // the seats 0, 1, 2, 1, 2 therefore take places 5, 4 and 3. With capacity 1, two seats want a
  // towel but only place 0 exists, so the place stops at 0 instead of going negative.
  const struct {
    int tableCapacity;
    std::vector<int> seatsState;
    std::vector<int> hidden;
  } cases[] = {
      {6, {0, 1, 2, 1, 2}, {3, 4, 5, 6, 7}},  // 6, 7 are not in use; 5, 4, 3 held towels
      {1, {0, 1}, {0, 1, 2, 3, 4, 5, 6, 7}},  // place 0 hidden twice
      {8, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tableCapacity);
    auto& s = Build();
    Player& p = *s.player;
    p.tableCapacity = c.tableCapacity;
    p.cleaningTime = 2.f;
    p.helperCleaningTime = 2.5f;
    p.helperAmount = 3;
    p.helperMaxStack = 6;
    p.washingTime = 1.5f;
    p.washingCapacity = 9;
    p.seatsState = c.seatsState;
    // Counting starts before the load, which must notify once for the whole set of values and not
    // once per value.
    auto changed = Count(Settings::OnValuesChanged);

    s.settings->LoadPlayer();

    const Settings& st = *s.settings;
    EXPECT_EQ(st.tableCapacity, c.tableCapacity);
    EXPECT_EQ(st.cleaningTime, 2.f);
    EXPECT_EQ(st.helperCleaningTime, 2.5f);
    EXPECT_EQ(st.helperMaxStack, 6);
    EXPECT_EQ(s.machine->washingTime, 1.5f);
    EXPECT_EQ(s.machine->capacity, 9);
    EXPECT_EQ(*changed, 1);
    EXPECT_EQ(s.HiddenTowels(), c.hidden);
    EXPECT_EQ(s.helpers->helpers.size(), 3u);
    EXPECT_TRUE(analytics.CustomNames().empty());
  }
}

TEST_F(SettingsTest, TowelsCanBeUpgradedWhileTheTableHasPlacesLeft) {
  // The table has eight places: at 7 one more towel fits, at 8 none does.
  for (int capacity : {7, 8}) {
    SceneValues v;
    v.tableCapacity = capacity;
    auto& s = Build(v);
    EXPECT_EQ(s.settings->canUpgradeTowels(), capacity < 8);
  }
}

TEST_F(SettingsTest, ASecondSettingsRemovesItself) {
  auto& s = Build();
  Settings* second = nullptr;
  s.world.engine().LoadScene([&] { second = &s.world.Object("SecondSettings").AddComponent<Settings>(); });
  // The raw pointer would dangle once the component is gone, while the Ref turns false, so only
  // the Ref is tested after the step.
  Ref<Settings> secondRef(second);
  s.world.Step();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(Settings::Instance.get(), s.settings);
}

// A language that writes "2,8".
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(GeneralFormat, WritesUpToSevenDigitsWithADecimalPointInEveryLanguage) {
  // The new locale owns the facet and deletes it with its last copy, so there is no delete here.
  // The previous global locale is put back at the end, and EXPECT_EQ rather than ASSERT_EQ ensures
  // that a failed case still gets there.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  // The rows sit on both sides of each switch to an exponent: 1234567 fits seven digits, while
  // 12345678 is rounded to 1.234568E+07; 0.0001 stays plain, while 0.00001 becomes 1E-05.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {3.f - 0.2f, "2.8"},
      {0.9999996f, "0.9999996"},
      {1.f, "1"},
      {0.f, "0"},
      {12.5f, "12.5"},
      {-0.25f, "-0.25"},
      {1234567.f, "1234567"},
      {12345678.f, "1.234568E+07"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
  };
  for (const auto& c : cases) EXPECT_EQ(GeneralFormat(c.value), c.text);
  std::locale::global(previous);
}

}  // namespace
}  // namespace lido
