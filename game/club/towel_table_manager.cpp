/*
 * Runs the panel that sells places on a towel table. ShowUI remembers the table and opens the
 * canvas, UpdateUI refreshes the price and the button, and Upgrade takes the coins, adds a place
 * and refreshes again for the next sale. The price field links these steps: CanUpgrade and Upgrade
 * use it as last worked out.
 */
#include "game/club/towel_table_manager.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/core/wiring.h"
#include "game/engine_names.h"
#include "game/club/clean_towels_table.h"
#include "game/core/game_manager.h"
#include "game/core/language.h"
#include "game/core/player.h"

namespace lido {

namespace {
constexpr int kPricePerPlace = 10;
}

void TowelTableManager::Awake() {
  // One panel: a second one removes itself and leaves the first one registered.
  if (Instance && Instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  Instance = this;
}

void TowelTableManager::Start() {
  game = GameManager::Instance.get();
  CloseUI();
}

void TowelTableManager::CloseUI() {
  if (Wired(towelUpdateCanvas, *this, "towelUpdateCanvas")) towelUpdateCanvas->SetActive(false);
}

void TowelTableManager::ShowUI(CleanTowelsTable* currentTable) {
  mCurrentTable = currentTable;
  if (Wired(towelUpdateCanvas, *this, "towelUpdateCanvas")) towelUpdateCanvas->SetActive(true);
  UpdateUI();
}

int TowelTableManager::CalculatePrice() {
  // A table with 4 places in use asks 40 coins; with no table the last price stays.
  if (mCurrentTable) price = mCurrentTable->currentCapacity * kPricePerPlace;
  return price;
}

void TowelTableManager::UpdateUI() {
  // Must come first, because CanUpgrade compares the player's money with this price.
  CalculatePrice();
  if (Wired(priceText, *this, "priceText")) priceText->text = FormatCount(price);
  if (Wired(upgradeButton, *this, "upgradeButton")) upgradeButton->interactable = CanUpgrade();
}

bool TowelTableManager::CanUpgrade() {
  if (!mCurrentTable) return false;  // no panel shown yet
  const int money = Wired(player, *this, "player") ? player->money : 0;
  if (money < price) return false;
  // The table's towel list sets the limit: with 6 entries, a capacity of 5 can still grow and 6
  // cannot.
  return mCurrentTable->currentCapacity < static_cast<int>(mCurrentTable->cleanTowels.size());
}

void TowelTableManager::Upgrade() {
  // The button's interactable state is the guard; without a table there is nothing to sell.
  if (!game) game = GameManager::Instance.get();
  if (!mCurrentTable || !game) {
    Log::Info("towel table upgrade needs a table and the game manager");
    return;
  }
  // Charges the price worked out before the table grows: 30 coins with 3 places in use.
  game->OnCoinCollect(-price);
  mCurrentTable->IncreaseCapacity(1);
  price = mCurrentTable->currentCapacity * kPricePerPlace;
  UpdateUI();
}

}  // namespace lido
