#include "game/level/price_tag_prefab.h"

#include "engine/core/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/club/unlockable_object.h"
#include "game/level/club_box_mesh.h"
#include "game/level/layers.h"

namespace lido {

Template PriceTagPrefab(PriceTagOptions options) {
  return [options](GameObject* parent) -> GameObject* {
    GameObject& root = GameObject::Create("PriceTag", parent);
    root.layer = Layers::Unlockable;
    auto& volume = root.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = options.volumeSize;
    volume.center = {0.f, options.volumeSize.y * 0.5f, 0.f};

    // No modelled tag yet: a flat plate on the sand.
    GameObject& visual = GameObject::Create("PriceParent", &root);
    visual.transform().localPosition = {0.f, 0.02f, 0.f};
    visual.AddComponent<MeshRenderer>().mesh =
        ClubBoxMesh({options.volumeSize.x * 0.8f, 0.04f, options.volumeSize.z * 0.8f}, Color{0.98f, 0.8f, 0.2f, 1.f});

    // The label lies on the plate, readable from the camera above.
    GameObject& label = GameObject::Create("PriceCanvas", &visual);
    label.transform().localPosition = {0.f, 0.05f, 0.f};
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
