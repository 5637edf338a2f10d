#include "game/level/washing_machine_prefab.h"

#include <string>

#include "engine/core/mesh_renderer.h"
#include "engine/core/skinned_mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/club/clean_towels_table.h"
#include "game/club/washing_machine.h"
#include "game/club/washing_machine_manager.h"
#include "game/level/club_box_mesh.h"
#include "game/level/layers.h"

namespace lido {
namespace {

GameObject& Part(const std::string& name, GameObject& parent, Vector3 at) {
  GameObject& part = GameObject::Create(name, &parent);
  part.transform().localPosition = at;
  return part;
}

// A drum mesh whose first blend shape swells it a little: the wash shakes it back and forth.
SkinnedMeshRenderer& Drum(const std::string& name, GameObject& parent, Vector3 at, Vector3 size, Color color) {
  auto& renderer = Part(name, parent, at).AddComponent<SkinnedMeshRenderer>();
  auto mesh = ClubBoxMesh(size, color);
  std::vector<Vector3> wobble;
  for (const Vector3& p : mesh->positions) wobble.push_back(p * 0.08f);
  mesh->AddBlendShape("wobble", wobble);
  renderer.mesh = mesh;
  return renderer;
}

RectTransform& Sized(GameObject& object, Vector2 size) {
  auto& rect = object.AddComponent<RectTransform>();
  rect.sizeDelta = size;
  return rect;
}

}  // namespace

Template WashingMachinePrefab(WashingMachineOptions options) {
  return [options](GameObject* parent) -> GameObject* {
    GameObject& root = GameObject::Create("WashingMachine", parent);
    root.layer = Layers::Machine;
    auto& volume = root.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = options.volumeSize;
    volume.center = {0.f, options.volumeSize.y * 0.5f, 0.f};

    Part("Body", root, {0.f, 0.6f, 0.f}).AddComponent<MeshRenderer>().mesh =
        ClubBoxMesh({1.2f, 1.2f, 1.2f}, Color{0.9f, 0.92f, 0.95f, 1.f});
    SkinnedMeshRenderer& drum = Drum("Drum", root, {0.f, 0.6f, 0.f}, {0.9f, 0.9f, 0.9f}, Color::gray());
    SkinnedMeshRenderer& front = Drum("DrumFront", root, {0.f, 0.6f, -0.55f}, {0.7f, 0.7f, 0.1f}, Color{0.5f, 0.7f, 0.9f, 1.f});
    // The door hangs on its hinge, turned upright by 90 degrees about z; its y angle opens it.
    GameObject& door = Part("Door", root, {-0.4f, 0.6f, -0.62f});
    door.transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
    Part("DoorPanel", door, {0.f, 0.f, 0.f}).AddComponent<MeshRenderer>().mesh =
        ClubBoxMesh({0.7f, 0.05f, 0.7f}, Color{0.6f, 0.8f, 1.f, 1.f});
    GameObject& inside = Part("Inside", root, {0.f, 0.6f, 0.f});

    GameObject& label = Part("LoadLabel", root, {0.f, 1.6f, 0.f});
    label.AddComponent<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
    Sized(label, {1.5f, 0.5f});
    Text& text = label.AddComponent<Text>();
    text.text = "0/" + std::to_string(options.capacity);
    text.fontSize = 0.4f;

    GameObject& progress = Part("Progress", root, {0.f, 2.1f, 0.f});
    progress.AddComponent<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
    Sized(progress, {1.f, 1.f});
    GameObject& ringObject = Part("Ring", progress, {});
    Sized(ringObject, {1.f, 1.f});
    Image& ring = ringObject.AddComponent<Image>();
    ring.sprite = "ring";
    ring.type = Image::Type::Filled;
    ring.fillAmount = 0.f;

    auto& machine = root.AddComponent<WashingMachine>();
    machine.washingTime = options.washingTime;
    machine.capacity = options.capacity;
    machine.fillImageParent = &progress;
    machine.capacityText = &text;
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
    GameObject& root = GameObject::Create("WashingMachinePanel", parent);
    auto& panel = root.AddComponent<WashingMachineManager>();
    GameObject& canvasObject = Part("WashMachineCanvas", root, {});
    canvasObject.AddComponent<Canvas>().sortingOrder = 5;
    Sized(canvasObject, {1080.f, 1920.f});
    GameObject& buttonObject = Part("StartButton", canvasObject, {});
    RectTransform& buttonRect = Sized(buttonObject, {400.f, 160.f});
    buttonRect.anchoredPosition = {0.f, -600.f};
    buttonObject.AddComponent<Image>().sprite = "button";
    auto& button = buttonObject.AddComponent<Button>();
    button.onClick.Subscribe(&panel, &WashingMachineManager::StartMachine);
    GameObject& labelObject = Part("Label", buttonObject, {});
    Sized(labelObject, {400.f, 160.f});
    labelObject.AddComponent<Text>().text = "WASH";
    panel.startButton = &button;
    panel.washMachineCanvas = &canvasObject;
    return &root;
  };
}

}  // namespace lido
