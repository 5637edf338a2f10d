/*
 * Prepares hidden money icons for the screen canvas: a template sets up the image, the flight to
 * the counter and the pop, and a loop instantiates it once per icon.
 */
#include "game/level/money_icon_prefab.h"

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/engine_names.h"
#include "game/club/move_to_corner.h"
#include "game/presentation/scale_up_on_enable.h"
#include "game/presentation/ui_motion.h"

namespace lido {

Template MoneyIconPrefab(RectTransform* counter, float speed) {
  return [counter, speed](GameObject* parent) -> GameObject* {
    GameObject& icon = GameObject::Create("MoneyIcon", parent);
    auto& rect = icon.AddComponent<RectTransform>();
    rect.sizeDelta = {90.f, 90.f};
    Image& image = icon.AddComponent<Image>();
    image.sprite = "money";
    image.raycastTarget = false;
    auto& mover = icon.AddComponent<MoveToCorner>();
    mover.target = counter;
    mover.speed = speed;
    mover.rect = &rect;
    // Thrown out of the pile: it pops from nothing before it flies.
    UiMotion::AddPop(icon, 1.3f, 4.f).dontUseStartScale = true;
    // Hidden last, once the mover and the pop have their settings, so the icon is fully set up
    // when it is shown.
    icon.SetActive(false);
    return &icon;
  };
}

std::vector<GameObject*> MakeMoneyIcons(GameObject& canvas, RectTransform* counter, int count, float speed) {
  std::vector<GameObject*> icons;
  const Template icon = MoneyIconPrefab(counter, speed);
  for (int i = 0; i < count; ++i) {
    // A null result is skipped, so the list can be shorter than count; zero or less gives an empty
    // one.
    if (GameObject* made = Instantiate(icon, &canvas)) icons.push_back(made);
  }
  return icons;
}

}  // namespace lido
