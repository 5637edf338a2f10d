#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_handlers.h"
#include "game/engine_names.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace lido {

class UpgradeButton;

// A tap on a shop row the player cannot pay for yet gets an answer: "Need 35 more" shows over
// the row's price for a moment and the phone buzzes no. A row at its best says nothing here.
class ShortOfMoney : public Behaviour, public IPointerClickHandler {
 public:
  UpgradeButton* upgrade = nullptr;
  GameObject* mark = nullptr;
  Text* markText = nullptr;
  float showFor = 1.2f;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnDisable() override;
  void Update() override;

 private:
  float until_ = -1.f;
};

}  // namespace lido
