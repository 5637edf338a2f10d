#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/engine_names.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace lido {

class CleanTowelsTable;
class GameManager;
class Player;

// The towel table's upgrade panel: sells one more towel place for ten coins per place in use.
class TowelTableManager : public Behaviour {
 public:
  static inline Ref<TowelTableManager> Instance;
  Button* upgradeButton = nullptr;
  int price = 0;
  Text* priceText = nullptr;
  GameObject* towelUpdateCanvas = nullptr;

 private:
  Ref<CleanTowelsTable> mCurrentTable;

 public:
  Ref<Player> player;

 private:
  Ref<GameManager> game;

 public:
  void Awake() override;
  void Start() override;

  void ShowUI(CleanTowelsTable* currentTable);
  void CloseUI();
  void UpdateUI();
  int CalculatePrice();
  bool CanUpgrade();
  void Upgrade();

  CleanTowelsTable* currentTable() const { return mCurrentTable.get(); }
};

}  // namespace lido
