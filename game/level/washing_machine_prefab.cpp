#include "game/level/washing_machine_prefab.h"

#include <string>

#include "engine/core/mesh_renderer.h"
#include "engine/core/skinned_mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/club/clean_towels_table.h"
#include "game/club/washing_machine.h"
#include "game/club/washing_machine_manager.h"
#include "game/core/language.h"
#include "game/models/procedural_models.h"
#include "game/level/layers.h"
#include "game/models/club_palette.h"
#include "game/level/prefab_parts.h"
#include "game/presentation/full_mark.h"
#include "game/presentation/readable_label.h"
#include "game/presentation/face_camera.h"

namespace lido {
namespace {

using prefab::Label;
using prefab::PanelWindow;
using prefab::Part;
using prefab::Solid;
using prefab::TextButton;
using prefab::WorldCanvas;
using prefab::WorldElement;

// The drum turned to the machine's front (-z); its first blend shape shakes it.
SkinnedMeshRenderer& Drum(GameObject& parent, const std::string& name, Vector3 at, std::shared_ptr<Mesh> mesh) {
  GameObject& part = Part(parent, name, at);
  part.transform().SetLocalEulerAngles({0.f, 180.f, 0.f});
  auto& renderer = part.AddComponent<SkinnedMeshRenderer>();
  renderer.mesh = std::move(mesh);
  return renderer;
}

}  // namespace

Template WashingMachinePrefab(WashingMachineOptions options) {
  struct Looks {
    std::shared_ptr<Mesh> cabinet = WashingMachineMesh();
    std::shared_ptr<Mesh> drum = WashingMachineDrumMesh();
    std::shared_ptr<Mesh> door = WashingMachineDoorMesh();
  };
  auto looks = std::make_shared<const Looks>();
  return [options, looks](GameObject* parent) -> GameObject* {
    GameObject& root = GameObject::Create("WashingMachine", parent);
    root.layer = Layers::Machine;
    auto& volume = root.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = options.volumeSize;
    volume.center = {0.f, options.volumeSize.y * 0.5f, 0.f};

    // The cabinet is modelled with its window at +z; the machine shows it on its front (-z).
    GameObject& body = Part(root, "Body", {});
    body.transform().SetLocalEulerAngles({0.f, 180.f, 0.f});
    body.AddComponent<MeshRenderer>().mesh = looks->cabinet;
    Solid(root, "Cabinet block", {0.f, 0.6f, 0.f}, {1.2f, 1.2f, 1.1f});
    SkinnedMeshRenderer& drum = Drum(root, "Drum", {0.f, 0.55f, -0.3f}, looks->drum);
    // The front drum's load shows in the window, just behind the door's glass.
    SkinnedMeshRenderer& front = Drum(root, "DrumFront", {0.f, 0.55f, -0.57f}, looks->drum);
    // The door hangs on its hinge, turned upright by 90 degrees about z; its y angle opens it.
    // The panel undoes that quarter turn, so the ring stands on the front with its hinge at the
    // left.
    GameObject& door = Part(root, "Door", {-0.38f, 0.55f, -0.6f});
    door.transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
    GameObject& panel = Part(door, "DoorPanel", {0.f, 0.f, 0.f});
    panel.transform().SetLocalEulerAngles({0.f, 0.f, -90.f});
    panel.AddComponent<MeshRenderer>().mesh = looks->door;
    GameObject& inside = Part(root, "Inside", {0.f, 0.6f, 0.f});

    // The count and the wash ring turn to the camera, so that neither squashes when seen from
    // above; the ring stands clear above the count.
    GameObject& label = WorldCanvas(root, "LoadLabel", {0.f, 1.6f, 0.f}, {1.f, 0.5f});
    label.AddComponent<FaceCamera>();
    // Dark words on a white card, readable over whatever lies behind.
    GameObject& cardObject = WorldElement(label, "Card", {1.f, 0.5f});
    Image& card = cardObject.AddComponent<Image>();
    card.sprite = "rounded";
    card.color = palette::kPaper;
    card.raycastTarget = false;
    GameObject& words = WorldElement(cardObject, "Load", {1.f, 0.5f});
    Text& text = words.AddComponent<Text>();
    text.text = "0/" + std::to_string(options.capacity);
    text.fontSize = 0.4f;
    text.bold = true;
    text.color = palette::kInk;  // dark over the white machine and the sand
    label.AddComponent<ReadableLabel>().label = &text;
    // Beside the card, while the machine takes no more towels.
    GameObject& fullObject = WorldElement(label, "Full", {0.45f, 0.45f});
    fullObject.GetComponent<RectTransform>()->anchoredPosition = {0.75f, 0.f};
    Image& fullIcon = fullObject.AddComponent<Image>();
    fullIcon.sprite = "full";
    fullIcon.raycastTarget = false;
    fullObject.SetActive(false);

    GameObject& progress = WorldCanvas(root, "Progress", {0.f, 2.45f, 0.f}, {0.8f, 0.8f});
    progress.AddComponent<FaceCamera>();
    GameObject& ringObject = WorldElement(progress, "Ring", {0.8f, 0.8f});
    Image& ring = ringObject.AddComponent<Image>();
    ring.sprite = "ring";
    ring.type = Image::Type::Filled;
    ring.fillAmount = 0.f;

    auto& machine = root.AddComponent<WashingMachine>();
    machine.washingTime = options.washingTime;
    machine.capacity = options.capacity;
    machine.fillImageParent = &progress;
    machine.capacityText = &text;
    auto& fullMark = label.AddComponent<FullMark>();
    fullMark.machine = &machine;
    fullMark.mark = &fullObject;
    machine.towelsTargetInside = &inside;
    machine.towelsTable = options.towelsTable;
    machine.doorTransform = &door;
    machine.blendShapes = &drum;
    machine.otherBlendShape = &front;
    machine.washingProgress = &ring;
    machine.workerLayer = LayerMask(1 << Layers::Worker);
    return &root;
  };
}

Template WashingMachinePanelPrefab() {
  return [](GameObject* parent) -> GameObject* {
    // Over the whole screen, so that the window hangs from the screen's top.
    GameObject& root = GameObject::Create("WashingMachinePanel", parent);
    root.layer = Layers::UI;
    auto& rect = root.AddComponent<RectTransform>();
    rect.anchorMin = {0.f, 0.f};
    rect.anchorMax = {1.f, 1.f};
    rect.sizeDelta = {};
    auto& panel = root.AddComponent<WashingMachineManager>();
    GameObject& window = PanelWindow(root, "WashMachineCanvas", Tr("Washing machine"), {860.f, 420.f});
    Label(window, "hint", Tr("Wash what is inside now"), {0.5f, 0.5f}, {0.f, 40.f}, 44.f, {760.f, 80.f});
    Button& start =
        TextButton(window, "StartButton", Tr("WASH"), {0.5f, 0.5f}, {0.f, -80.f}, {420.f, 150.f}, palette::kButton);
    start.onClick.Subscribe(&panel, &WashingMachineManager::StartMachine);
    Button& close = TextButton(window, "close button", "", {1.f, 1.f}, {-10.f, -10.f}, {100.f, 100.f}, Color::white());
    close.GetComponent<Image>()->sprite = "close";
    close.onClick.Subscribe(&panel, &WashingMachineManager::CloseUI);
    panel.startButton = &start;
    panel.washMachineCanvas = &window;
    return &root;
  };
}

}  // namespace lido
