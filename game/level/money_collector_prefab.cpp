/*
 * Builds a trigger sphere whose collector is masked to the money layer and given a list of screen
 * icons.
 */
#include "game/level/money_collector_prefab.h"

#include "engine/physics/sphere_collider.h"
#include "game/engine_names.h"
#include "game/club/coins_collect.h"
#include "game/level/layers.h"

namespace lido {

Template MoneyCollectorPrefab(std::vector<GameObject*> moneyImages, float radius) {
  return [moneyImages, radius](GameObject* parent) -> GameObject* {
    GameObject& root = GameObject::Create("MoneyCollector", parent);
    root.layer = Layers::Default;
    auto& volume = root.AddComponent<SphereCollider>();
    volume.isTrigger = true;
    volume.radius = radius;
    auto& collector = root.AddComponent<CoinsCollect>();
    collector.moneyLayer = LayerMask(1 << Layers::Money);
    // The lambda holds bare pointers and does not own the icons, so they must still exist when a
    // collector uses them.
    for (GameObject* image : moneyImages) collector.moneyImages.push_back(image);
    return &root;
  };
}

}  // namespace lido
