#include "game/level/price_tag_prefab.h"

#include "engine/core/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/club/unlockable_object.h"
#include "game/models/procedural_models.h"
#include "game/level/layers.h"

namespace lido {

Template PriceTagPrefab(PriceTagOptions options) {
  auto mesh = PriceTagMesh();
  return [options, mesh](GameObject* parent) -> GameObject* {
    GameObject& root = GameObject::Create("PriceTag", parent);
    root.layer = Layers::Unlockable;
    auto& volume = root.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = options.volumeSize;
    volume.center = {0.f, options.volumeSize.y * 0.5f, 0.f};

    // A plate on the sand, modelled 1.6 m square, sized to the tag's volume.
    GameObject& visual = GameObject::Create("PriceParent", &root);
    GameObject& plate = GameObject::Create("Plate", &visual);
    plate.transform().localScale = {options.volumeSize.x * 0.8f / 1.6f, 1.f, options.volumeSize.z * 0.8f / 1.6f};
    plate.AddComponent<MeshRenderer>().mesh = mesh;

    // The label lies on the plate, readable from the camera above.
    GameObject& label = GameObject::Create("PriceCanvas", &visual);
    label.transform().localPosition = {0.f, 0.06f, 0.f};
    label.transform().SetLocalEulerAngles({90.f, 0.f, 0.f});
    label.AddComponent<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
    label.AddComponent<RectTransform>().sizeDelta = {1.2f, 0.6f};
    GameObject& textObject = GameObject::Create("PriceText", &label);
    textObject.AddComponent<RectTransform>().sizeDelta = {1.2f, 0.6f};
    Text& text = textObject.AddComponent<Text>();
    text.fontSize = 0.4f;
    text.bold = true;

    auto& tag = root.AddComponent<UnlockableObject>();
    tag.price = options.price;
    tag.priceParent = &visual;
    tag.priceText = &text;
    tag.disableOnUnlock = options.disableOnUnlock;
    tag.unlockedObject = options.unlockedObject;
    if (options.sells) {
      GameObject* sold = options.sells(&root);
      if (sold) {
        sold->transform().localPosition = options.sellsOffset;
        tag.unlockedObject = sold;
      }
    }
    return &root;
  };
}

}  // namespace lido
