#include "game/level/price_tag_prefab.h"

#include "engine/core/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/club/unlockable_object.h"
#include "game/models/procedural_models.h"
#include "game/level/layers.h"
#include "game/presentation/affordable_pulse.h"
#include "game/presentation/price_tag_look.h"
#include "game/presentation/readable_label.h"
#include "game/presentation/ui_motion.h"

namespace lido {

Template PriceTagPrefab(PriceTagOptions options) {
  auto mesh = PriceTagMesh();
  auto locked = PriceTagMesh(false);
  auto padlock = PadlockMesh();
  return [options, mesh, locked, padlock](GameObject* parent) -> GameObject* {
    GameObject& root = GameObject::Create("PriceTag", parent);
    root.layer = Layers::Unlockable;
    auto& volume = root.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = options.volumeSize;
    volume.center = {0.f, options.volumeSize.y * 0.5f, 0.f};

    // A plate on the sand, modelled 1.6 m square, sized to the tag's volume.
    GameObject& visual = GameObject::Create("PriceParent", &root);
    // The tag pops as it is revealed and breathes while the money covers it; each motion has
    // its own holder, as the visual itself swells while the character stands on it.
    GameObject& pop = GameObject::Create("Pop", &visual);
    UiMotion::AddPop(pop);
    GameObject& breathing = GameObject::Create("Pulse", &pop);
    GameObject& plate = GameObject::Create("Plate", &breathing);
    plate.transform().localScale = {options.volumeSize.x * 0.8f / 1.6f, 1.f, options.volumeSize.z * 0.8f / 1.6f};
    auto& plateLook = plate.AddComponent<MeshRenderer>();
    plateLook.mesh = mesh;

    // The label lies on the plate, readable from the camera above.
    GameObject& label = GameObject::Create("PriceCanvas", &breathing);
    label.transform().localPosition = {0.f, 0.09f, 0.f};
    label.transform().SetLocalEulerAngles({90.f, 0.f, 0.f});
    label.AddComponent<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
    label.AddComponent<RectTransform>().sizeDelta = {1.3f, 0.8f};
    GameObject& textObject = GameObject::Create("PriceText", &label);
    textObject.AddComponent<RectTransform>().sizeDelta = {1.3f, 0.8f};
    Text& text = textObject.AddComponent<Text>();
    // Big white digits on the blue plate, readable at phone size.
    text.fontSize = 0.62f;
    text.bold = true;
    text.color = Color::white();
    auto& readable = label.AddComponent<ReadableLabel>();
    readable.label = &text;
    readable.backdrop = &plate.transform();
    auto& look = plate.AddComponent<PriceTagLook>();
    look.plate = &plateLook;
    look.label = &text;
    look.forSale = mesh;
    look.locked = locked;
    // In the plate's corner, clear of the label's "??".
    GameObject& lock = GameObject::Create("Lock", &plate);
    lock.transform().localPosition = {0.52f, 0.1f, -0.5f};
    lock.AddComponent<MeshRenderer>().mesh = padlock;
    lock.SetActive(false);
    look.lockMark = &lock;

    auto& tag = root.AddComponent<UnlockableObject>();
    tag.price = options.price;
    tag.priceParent = &visual;
    tag.priceText = &text;
    auto& invite = root.AddComponent<AffordablePulse>();
    invite.tag = &tag;
    invite.pulse = &UiMotion::AddPulse(breathing);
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
