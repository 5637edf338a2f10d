/*
 * Checks the upgrade shop from its price formulas up to a tap on a row in the full club. The
 * formulas are called directly; the other shop tests mostly use Shop, a small world with one stand
 * whose settings and money they write by hand. Buttons do not notice such direct writes, so a test
 * has to refresh them, reopen the menu or make a purchase before it reads a price or an enabled
 * flag. The last test builds the full club scene and goes through pointer input instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/platform/analytics.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/language.h"
#include "game/engine_names.h"
#include "game/club/clean_towels_table.h"
#include "game/core/game_manager.h"
#include "game/core/player.h"
#include "game/core/settings.h"
#include "game/guests/helper_manager.h"
#include "game/level/club_scene.h"
#include "game/level/shop_rows_prefab.h"
#include "game/level/upgrade_stand_prefab.h"
#include "game/presentation/short_of_money.h"
#include "game/presentation/upgrade_row_info.h"
#include "game/progression/upgrade_button.h"
#include "game/progression/upgrade_stand.h"
#include "game/progression/upgrade_ui.h"
#include "tests/support/beach_club.h"
#include "tests/support/club_kit.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

using test::ClubKit;
using test::HeadlessWorld;

// The argument is the capacity already owned, so a table with 2 places sells its next one for 30.
// The listed prices are 10 for each place after the purchase up to an owned capacity of 2, and 5
// for each beyond it: 3 owned gives 5 * 4 = 20.
TEST(UpgradePrices, TowelPlacesGetCheaperOncePastTwo) {
  const int expected[] = {10, 20, 30, 20, 25, 30};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(UpgradeButton::TowelsPrice(c), expected[c]) << c;
}

// The argument is the number of helpers already hired: the first costs 80, the second 180, and the
// increase itself grows from 100 to 270 over the list.
TEST(UpgradePrices, HelpersCostMoreEachTime) {
  const int expected[] = {80, 180, 315, 485, 695, 965};
  for (int h = 0; h < 6; ++h) EXPECT_EQ(UpgradeButton::HelperPrice(h), expected[h]) << h;
}

// n = steps of 0.5 below K = 10, with exactly representable times.
TEST(UpgradePrices, TimeUpgradesCostOneAndAHalfPerStepRoundedDownToFive) {
  // Traced for n = 7: the time is 10 - 3.5 = 6.5, seven steps cost 10.5, and rounding down to a
  // multiple of 5 gives 10. With n = 3 the 4.5 falls to 0, so the first steps are free.
  const struct {
    int n, price;
  } cases[] = {{0, 0}, {3, 0}, {4, 5}, {6, 5}, {7, 10}, {9, 10}, {10, 15}, {20, 30}, {40, 60}};
  for (const auto& c : cases) {
    EXPECT_EQ(UpgradeButton::TimePrice(10.f, 10.f - 0.5f * static_cast<float>(c.n), 0.5f), c.price) << c.n;
  }
}

// A world with one stand and what its rows act on: settings, table, washing machine, helper
// manager and player. Guests and tutorial are left out, so the stand is open to the character from
// the start.
struct Shop {
  explicit Shop(int money = 1000) {
    world.Build([&] { Create(money); });
  }

  // Holds the engine in which the objects live; the pointers below are borrowed from it and filled
  // by Create.
  HeadlessWorld world;
  Settings* settings = nullptr;
  Player* player = nullptr;
  CleanTowelsTable* table = nullptr;
  HelperManager* helpers = nullptr;
  UpgradeStand* stand = nullptr;
  UpgradeUI* ui = nullptr;
  Stackmanager* character = nullptr;

  // Finds the row by its type and not by its position, so the tests do not depend on the order of
  // the rows. A missing type throws, which ends the test with a message and spares the callers a
  // null check.
  UpgradeButton& Row(UpgradeType type) {
    for (engine::Button* b : ui->helperButtons) {
      if (b->GetComponent<UpgradeButton>()->upgradeType == type) return *b->GetComponent<UpgradeButton>();
    }
    for (engine::Button* b : ui->upgradeButtons) {
      if (b->GetComponent<UpgradeButton>()->upgradeType == type) return *b->GetComponent<UpgradeButton>();
    }
    throw std::logic_error("no such button");
  }
  // Reads the canvas itself, so it tells whether the stand has opened the menu.
  bool MenuShown() const { return stand->menuCanvas->activeSelf(); }
  // Moves the character onto the stand; the menu follows in later frames, once the contact has
  // been noticed.
  void Enter() { character->transform().SetPosition(stand->transform().position()); }
  void Leave() { character->transform().SetPosition({30.f, 0.f, 30.f}); }

 private:
  void Create(int money) {
    settings = &ClubKit::MakeSettings(3.f, 4.f);
    settings->cleaningTimeDelta = 0.2f;
    settings->helperCleaningTimeDelta = 0.5f;
    settings->washingTimeDelta = 0.2f;
    settings->washingTime = 3.f;
    settings->washingCapacity = 3;
    // The starting capacity on which the expected price of 30 for a towel place rests.
    settings->tableCapacity = 2;
    player = &GameObject::Create("Player").AddComponent<Player>();
    test::ClubKit::MakeGameManager(*player);
    player->money = money;
    player->settings = settings;
    settings->player = player;
    table = &GameObject::Create("Table").AddComponent<CleanTowelsTable>();
    // Four towel objects make 4 the largest table capacity; the cases below that set it to 4
    // expect the row to be sold out.
    for (int i = 0; i < 4; ++i) table->cleanTowels.push_back(&GameObject::Create("Towel", &table->gameObject()));
    table->currentCapacity = 2;
    settings->table = table;
    settings->washingMachine = &test::ClubKit::MakeWashingMachine(table, {20.f, 0.f, 20.f});
    helpers = &GameObject::Create("HelperManager").AddComponent<HelperManager>();
    // An empty object is enough here, since the tests count hired helpers and do not watch them
    // work.
    helpers->helper = [](GameObject* parent) { return &GameObject::Create("Helper", parent); };
    helpers->helperSpawnPosition = &GameObject::Create("Spawn");
    settings->helperManager = helpers;

    UpgradeStandOptions options;
    options.player = player;
    options.settings = settings;
    GameObject* root = UpgradeStandPrefab(options)(nullptr);
    root->transform().localPosition = {0.f, 0.f, 0.f};
    stand = root->GetComponent<UpgradeStand>();
    ui = stand->menuCanvas->GetComponent<UpgradeUI>();
    character = &ClubKit::MakeWorker("Character", {30.f, 0.f, 30.f});
  }
};

// The members are created before a test's shop and destroyed after it, so events recorded during
// the whole life of the shop are kept.
class UpgradeShopTest : public ::testing::Test {
 protected:
  void TearDown() override { Settings::OnValuesChanged.UnsubscribeAll(this); }
  ScopedDataFolder folder;
  AnalyticsRecorder analytics;
};

TEST_F(UpgradeShopTest, TheMenuShowsWhileTheCharacterStandsAtTheStandAndOpensOnTheUpgradesTab) {
  Shop shop;
  shop.world.Step();
  EXPECT_FALSE(shop.MenuShown());
  shop.Enter();
  shop.world.Step(3);
  ASSERT_TRUE(shop.MenuShown());
  // Index 1 is the upgrades tab and index 0 the helpers' tab, in header, UIs and currentUI alike.
  EXPECT_EQ(shop.ui->currentUI, 1);
  EXPECT_EQ(shop.ui->header[1]->color, Color::white());
  EXPECT_EQ(shop.ui->header[0]->color, shop.ui->offColor);
  EXPECT_TRUE(shop.ui->UIs[1]->activeSelf());
  EXPECT_FALSE(shop.ui->UIs[0]->activeSelf());
  EXPECT_EQ(shop.Row(UpgradeType::towels).priceText->text, "30");

  shop.Leave();
  shop.world.Step(3);
  EXPECT_FALSE(shop.MenuShown());
}

// Walks one shop through a list of settings. At a price p the button must be enabled with exactly
// p money and disabled with p - 1, unless the row is capped, in which case it is disabled with the
// full price as well.
TEST_F(UpgradeShopTest, ButtonsArePressableFromExactlyTheirPriceAndBelowTheirCaps) {
  Shop shop;
  shop.world.Step();
  shop.stand->OpenMenu();
  shop.ui->ShowUI(0);  // every button of both tabs has refreshed once now
  struct Case {
    const char* what;
    UpgradeType type;
    std::function<void(Settings&)> set;
    int price;
    bool capped;
    // A row at its best shows no price; one capped for now (the load) keeps it.
    bool best = capped;
  };
  // The cases share one Settings object and changes stay in force, so their order matters: the
  // case about a full load relies on the table capacity of 4 set two cases before it.
  const Case cases[] = {
      {"towel places", UpgradeType::towels, [](Settings& s) { s.tableCapacity = 2; }, 30, false},
      {"all towel places sold", UpgradeType::towels, [](Settings& s) { s.tableCapacity = 4; }, 25, true},
      {"washing capacity", UpgradeType::washingCapacity, [](Settings& s) { s.washingCapacity = 1; }, 20, false},
      // Every towel place is sold by now, so no bigger load can ever be filled.
      {"a load as big as the towels in play", UpgradeType::washingCapacity,
       [](Settings& s) { s.washingCapacity = s.table->currentCapacity; }, 30, true},
      {"washing speed", UpgradeType::washingSpeed, [](Settings& s) { s.washingTime = 2.f; }, 30, false},
      {"washing at its floor", UpgradeType::washingSpeed, [](Settings& s) { s.washingTime = 1.f; }, 35, true},
      {"cleaning at K costs nothing", UpgradeType::cleaningTime, [](Settings& s) { s.cleaningTime = 7.f; }, 0, false},
      {"cleaning at 1", UpgradeType::cleaningTime, [](Settings& s) { s.cleaningTime = 1.f; }, 45, true},
      {"helpers clean on regardless", UpgradeType::helperCleaningTime,
       [](Settings& s) {
         s.cleaningTime = 1.f;
         s.helperCleaningTime = 2.f;
       },
       20, false},
      {"helper stack", UpgradeType::helperStackAmount, [](Settings& s) { s.helperMaxStack = 3; }, 120, false},
      {"the twentieth helper", UpgradeType::extraHelper, [](Settings& s) { s.helperAmount = 19; },
       UpgradeButton::HelperPrice(19), false},
      {"twenty helpers", UpgradeType::extraHelper, [](Settings& s) { s.helperAmount = 20; },
       UpgradeButton::HelperPrice(20), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Writes the fields directly without telling the buttons, which is why UpdateUI is called by
    // hand below.
    c.set(*shop.settings);
    UpgradeButton& button = shop.Row(c.type);
    EXPECT_EQ(button.CalculatePrice(), c.price);
    // Exactly the price, so a comparison that asked for more than the price would fail here.
    shop.player->money = c.price;
    button.UpdateUI();
    EXPECT_EQ(button.button->interactable, !c.capped);
    EXPECT_EQ(button.priceText->text, c.best ? "MAX" : FormatCount(c.price));
    // A free row is left out, because one less than 0 would be a negative amount of money.
    if (c.price > 0) {
      shop.player->money = c.price - 1;
      button.UpdateUI();
      EXPECT_FALSE(button.button->interactable);
    }
  }
}

// What each row says at the ends of its range, and whether it still sells: a row at its best
// says so in words and in place of its price, whatever the money.
TEST_F(UpgradeShopTest, RowsSayTheirEffectInPlainNumbersAndShowNoPriceAtTheirBest) {
  // Far more money than any price in the list, so a disabled button can only mean that the row has
  // nothing to sell.
  Shop shop(100000);
  // Gives the rows the UpgradeRowInfo that the loop below looks up and reads.
  DressShopRows(shop.stand->gameObject(), Level::Tuning{}, shop.settings);
  shop.world.Step();
  struct Case {
    const char* what;
    UpgradeType type;
    std::function<void(Settings&)> set;
    const char* effect;
    // sold is whether the button is enabled, priced whether a number stands where a finished row
    // says MAX. They differ for a load that waits for more towels: nothing to buy now, but the
    // price stays.
    bool sold;
    bool priced;
  };
  const Case cases[] = {
      {"first wash step", UpgradeType::washingSpeed, [](Settings& s) { s.washingTime = 5.f; }, "Wash 5 s \u2192 4.8 s",
       true, true},
      {"a float step just above 1", UpgradeType::washingSpeed, [](Settings& s) { s.washingTime = 1.0000003f; },
       "Wash 1 s (best)", false, false},
      {"the last real wash step is clamped to 1", UpgradeType::washingSpeed, [](Settings& s) { s.washingTime = 1.1f; },
       "Wash 1.1 s \u2192 1 s", true, true},
      {"washing at 1", UpgradeType::washingSpeed, [](Settings& s) { s.washingTime = 1.f; }, "Wash 1 s (best)", false,
       false},
      {"cleaning in hundredths", UpgradeType::cleaningTime,
       [](Settings& s) {
         // Both numbers are exact in binary, so 2.75 - 0.25 prints as 2.5 without a rounding tail.
         // The new delta stays in force for the cases after this one.
         s.cleaningTime = 2.75f;
         s.cleaningTimeDelta = 0.25f;
       },
       "Clean 2.75 s \u2192 2.5 s", true, true},
      {"cleaning a hair below 1", UpgradeType::cleaningTime, [](Settings& s) { s.cleaningTime = 0.9999987f; },
       "Clean 1 s (best)", false, false},
      {"helpers cleaning past 1", UpgradeType::helperCleaningTime,
       [](Settings& s) { s.helperCleaningTime = 0.7000002f; }, "Clean 0.7 s (best)", false, false},
      {"towel places left", UpgradeType::towels, [](Settings& s) { s.tableCapacity = 2; }, "Table towels 2 \u2192 3",
       true, true},
      {"every towel place sold", UpgradeType::towels, [](Settings& s) { s.tableCapacity = 4; }, "Table towels 4 (most)",
       false, false},
      {"a load of every towel in play", UpgradeType::washingCapacity,
       [](Settings& s) {
         // The case before left the table at 4 places. Going back to 2 makes a load of 2 full
         // again while towel places are still for sale, hence the advice in place of a best value.
         s.tableCapacity = 2;
         s.washingCapacity = 2;
       },
       "Buy towels first", false, true},
      {"a load below the towels", UpgradeType::washingCapacity, [](Settings& s) { s.washingCapacity = 1; },
       "Per wash 1 \u2192 2", true, true},
      {"helper stack", UpgradeType::helperStackAmount, [](Settings& s) { s.helperMaxStack = 3; }, "Carry 3 \u2192 4",
       true, true},
      {"twenty helpers", UpgradeType::extraHelper, [](Settings& s) { s.helperAmount = 20; }, "Helpers 20 (most)", false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set(*shop.settings);
    // Passes the new values on before the row is read; the load cases compare with the table's
    // capacity, which has to be up to date.
    shop.settings->UpdateSettings();
    UpgradeButton& button = shop.Row(c.type);
    button.UpdateUI();
    auto* info = button.GetComponent<UpgradeRowInfo>();
    ASSERT_NE(info, nullptr);
    // Called directly, so the text is current without running a frame.
    info->Refresh();
    EXPECT_EQ(info->effectText->text, c.effect);
    EXPECT_EQ(button.button->interactable, c.sold);
    EXPECT_EQ(button.priceText->text, c.priced ? std::to_string(button.price) : std::string("MAX"));
  }
}

// From the club's 5 s, twenty steps of 0.2 reach 1.0000003 s in single precision: that is the
// best. A twenty-first would be paid for and clamped back to 1, changing nothing.
TEST_F(UpgradeShopTest, EveryWashingSpeedLevelSoldMakesTheWashShorter) {
  Shop shop(100000);
  LogCapture log;
  // Set before the first frame, so the rows start from the time the count of 20 is based on: (5 -
  // 1) / 0.2.
  shop.settings->washingTime = 5.f;
  shop.world.Step();
  shop.stand->OpenMenu();
  UpgradeButton& speed = shop.Row(UpgradeType::washingSpeed);
  speed.UpdateUI();
  int bought = 0;
  float before = shop.settings->washingTime;
  // The limit of 50 ends the loop if the button is still enabled past the best value; the count
  // below then fails the test.
  while (speed.button->interactable && bought < 50) {
    speed.button->Press();
    ++bought;
    // A full step is 0.2, so asking for more than 0.1 leaves room for rounding but catches a
    // purchase that changes next to nothing.
    EXPECT_LT(shop.settings->washingTime, before - 0.1f) << "level " << bought;
    before = shop.settings->washingTime;
  }
  EXPECT_EQ(bought, 20);
  EXPECT_NEAR(shop.settings->washingTime, 1.f, 1e-5f);
  // The warning would show that a purchase had gone past the floor and been clamped back.
  EXPECT_FALSE(log.Contains("below the shortest wash"));
  EXPECT_EQ(speed.priceText->text, "MAX");
}

TEST_F(UpgradeShopTest, RepeatedTimeStepsInSinglePrecisionCanGiveTheLowerPrice) {
  Shop shop;
  shop.settings->cleaningTime = 7.f;
  shop.settings->cleaningTimeDelta = 0.2f;
  UpgradeButton& button = shop.Row(UpgradeType::cleaningTime);
  for (int i = 0; i < 10; ++i) shop.settings->UpgradeCleaningTime();
  // Ten steps of 0.2 leave 5.0000019: 9.99999 steps below 7, not 10.
  EXPECT_EQ(button.CalculatePrice(), 10);
  // The same time written directly counts as ten full steps, worth 15. The repeated subtraction
  // above came out a hair under ten, so its 14.99999 was rounded down to 10.
  shop.settings->cleaningTime = 5.f;
  EXPECT_EQ(button.CalculatePrice(), 15);
}

// Follows 100 money through three purchases: 30 for a towel place, 30 for a bigger load and 20 for
// the next place, leaving 20. No frame runs between a press and its checks, so the other open row
// has to be refreshed by the purchase itself.
TEST_F(UpgradeShopTest, APurchaseTakesThePriceAndRefreshesEveryOpenButtonAtOnce) {
  Shop shop(100);
  // As large as the table's capacity, so this row is blocked by the towels and not by the money.
  shop.settings->washingCapacity = 2;
  shop.world.Step();
  shop.stand->OpenMenu();
  UpgradeButton& towels = shop.Row(UpgradeType::towels);
  UpgradeButton& capacity = shop.Row(UpgradeType::washingCapacity);
  EXPECT_EQ(towels.price, 30);
  EXPECT_EQ(capacity.price, 30);
  EXPECT_FALSE(capacity.button->interactable) << "a load of 2 already takes both towels in play";

  towels.button->Press();
  EXPECT_EQ(shop.player->money, 70);
  EXPECT_EQ(shop.settings->tableCapacity, 3);
  EXPECT_EQ(shop.table->currentCapacity, 3);
  EXPECT_EQ(towels.priceText->text, "20");
  EXPECT_EQ(analytics.CustomNames(), std::vector<std::string>{"TableCapacityUpgrade: 3"});
  ASSERT_TRUE(capacity.button->interactable) << "one more towel in play, one more in a load";

  capacity.button->Press();
  EXPECT_EQ(shop.player->money, 40);
  EXPECT_FALSE(capacity.button->interactable);
  EXPECT_TRUE(towels.button->interactable) << "20 with 40 left";
  // The last step from 3 to 4 places. The load could now grow as well, so from here on the money
  // is what holds the other row back.
  towels.button->Press();
  EXPECT_EQ(shop.player->money, 20);
  EXPECT_FALSE(towels.button->interactable) << "the last towel place is sold";
  EXPECT_FALSE(capacity.button->interactable) << "40 with 20 left";

  // Written directly, so the helper rows learn of it when their tab is opened on the next line.
  // The first helper then costs 80 and leaves 920.
  shop.player->money = 1000;
  shop.ui->ShowUI(0);
  shop.Row(UpgradeType::extraHelper).button->Press();
  EXPECT_EQ(shop.helpers->helpers.size(), 1u);
  EXPECT_EQ(shop.player->money, 920);
}

TEST_F(UpgradeShopTest, AttentionMarksPointAtTheHiddenTabWhenItHoldsSomethingToBuy) {
  Shop shop(100);
  shop.world.Step();
  shop.Enter();
  shop.world.Step(2);
  ASSERT_TRUE(shop.MenuShown());
  // On opening, the helpers' buttons still carry their flags from the scene.
  shop.world.Step();
  // The expected mark is worked out from the flags the helper buttons hold at this moment, as
  // those flags may be older than the money.
  const bool helperAffordable = shop.Row(UpgradeType::extraHelper).button->interactable ||
                                shop.Row(UpgradeType::helperStackAmount).button->interactable ||
                                shop.Row(UpgradeType::helperCleaningTime).button->interactable;
  EXPECT_EQ(shop.ui->helperAttention->activeSelf(), helperAffordable);
  EXPECT_FALSE(shop.ui->upgradeAttention->activeSelf());

  // Goes through the tab's own button. The mark of the tab just opened disappears at once, while
  // the one for the tab just left waits for the end of the frame.
  shop.ui->header[0]->GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(shop.ui->helperAttention->activeSelf());
  EXPECT_FALSE(shop.ui->upgradeAttention->activeSelf()) << "evaluated at the end of the frame";
  shop.world.Step();
  EXPECT_EQ(shop.ui->currentUI, 0);
  EXPECT_TRUE(shop.ui->upgradeAttention->activeSelf()) << "30 for a towel place with 100";
  EXPECT_FALSE(shop.ui->helperAttention->activeSelf());

  // The helpers' buttons keep the flags of their last refresh while their tab is hidden.
  shop.player->money = 0;
  shop.ui->ShowUI(1);
  shop.world.Step();
  EXPECT_TRUE(shop.ui->helperAttention->activeSelf()) << "refreshed with 100, before the money went";
  // Opening the helpers' tab refreshes its buttons; going back hides it again, now with flags that
  // match the empty purse.
  shop.ui->ShowUI(0);
  shop.ui->ShowUI(1);
  shop.world.Step();
  EXPECT_FALSE(shop.ui->helperAttention->activeSelf()) << "refreshed with no money";

  // With its header hidden the upgrades tab cannot be reached, so a mark would point at nothing
  // even though there is money to spend.
  shop.ui->header[1]->gameObject().SetActive(false);
  shop.player->money = 1000;
  shop.settings->UpdateSettings();
  shop.ui->ShowUI(0);
  shop.world.Step();
  EXPECT_FALSE(shop.ui->upgradeAttention->activeSelf()) << "a hidden tab gets no mark";
  EXPECT_TRUE(shop.ui->helperAttention->activeSelf());
}

TEST_F(UpgradeShopTest, ReenteringTheStandReopensTheUpgradesTabWithFreshPrices) {
  Shop shop(100);
  shop.world.Step();
  shop.Enter();
  shop.world.Step(2);
  // Leaves the menu on the other tab, so finding tab 1 after coming back shows that opening resets
  // it.
  shop.ui->ShowUI(0);
  shop.Leave();
  shop.world.Step(2);
  ASSERT_FALSE(shop.MenuShown());
  shop.settings->tableCapacity = 3;  // changed while the menu was closed: nobody told the buttons
  shop.Enter();
  shop.world.Step(2);
  EXPECT_EQ(shop.ui->currentUI, 1);
  // Three places owned makes the next one cost 20. The old 30 would still stand here if reopening
  // did not refresh the row.
  EXPECT_EQ(shop.Row(UpgradeType::towels).priceText->text, "20");
}

}  // namespace
}  // namespace lido

namespace lido {
namespace {

// In the real club's shop, a tap on a row the money does not cover says how much is missing,
// for a moment, and buys nothing.
TEST(ShopAnswers, ATapOnARowTheMoneyDoesNotCoverSaysHowMuchIsMissing) {
  ScopedDataFolder folder;
  LogCapture log;
  // Drives the engine directly, since the scene comes from the game's own builder and not from a
  // headless world.
  Engine engine;
  ClubScene club = BuildClubScene(engine, test::BeachClub());
  // Fixed steps of a sixtieth of a second, so a number of frames stands for a known time.
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.f / 60.f);
  };
  frames(10);
  club.gameManager->StartGame();
  UpgradeUI* shop = club.upgradeStand->GetComponentInChildren<UpgradeUI>(true);
  ASSERT_NE(shop, nullptr);
  // The stand and its menu are switched on by hand, so the test needs neither tutorial progress
  // nor a walk to the stand.
  club.upgradeStand->SetActive(true);
  shop->gameObject().SetActive(true);
  // Set before the frames that refresh the rows. The assertion on the price below makes sure that
  // 10 really falls short.
  club.player->money = 10;
  frames(5);
  ShortOfMoney* answer = nullptr;
  // Takes the first row that is visible with its parents, since a row on a hidden tab could not be
  // tapped.
  for (ShortOfMoney* row : engine.FindObjectsOfType<ShortOfMoney>()) {
    if (!answer && row->gameObject().activeInHierarchy()) answer = row;
  }
  ASSERT_NE(answer, nullptr) << "no shop row on show";
  const int price = answer->upgrade->price;
  ASSERT_GT(price, 10);
  const RectTransform& rect = *answer->gameObject().GetComponent<RectTransform>();
  // Aims at the middle of the row in screen coordinates, so the tap has to find the row by
  // position as a finger would.
  engine.input().PointerDown(rect.LocalToScreen(rect.rect().center()));
  // One frame with the pointer down and one after its release, so the engine sees a complete tap.
  frames(1);
  engine.input().PointerUp();
  frames(1);
  ASSERT_TRUE(answer->mark->activeInHierarchy());
  // The missing amount is the price less the 10 in hand; a price of 30 would read "Need 20 more".
  EXPECT_EQ(answer->markText->text, "Need " + std::to_string(price - 10) + " more");
  EXPECT_EQ(club.player->money, 10) << "nothing bought";
  // 80 frames are about 1.3 s, by which time the answer has to be gone again.
  frames(80);
  EXPECT_FALSE(answer->mark->activeInHierarchy());
}

}  // namespace
}  // namespace lido
