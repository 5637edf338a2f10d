#include "game/level/lounger_prefab.h"

#include <string>

#include "engine/core/mesh_renderer.h"
#include "engine/core/skinned_mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/guests/seat.h"
#include "game/level/club_box_mesh.h"
#include "game/level/layers.h"

namespace lido {
namespace {

GameObject& Part(const std::string& name, GameObject& parent, Vector3 at) {
  GameObject& part = GameObject::Create(name, &parent);
  part.transform().localPosition = at;
  return part;
}

GameObject& Box(const std::string& name, GameObject& parent, Vector3 at, Vector3 size, Color color) {
  GameObject& part = Part(name, parent, at);
  part.AddComponent<MeshRenderer>().mesh = ClubBoxMesh(size, color);
  return part;
}

// A flat canopy whose first blend shape pulls the rim down and in: 100 is folded shut.
SkinnedMeshRenderer& Parasol(GameObject& parent) {
  GameObject& pole = Box("ParasolPole", parent, {1.1f, 1.1f, 0.f}, {0.06f, 2.2f, 0.06f}, Color::white());
  GameObject& canopy = Part("Parasol", pole, {0.f, 1.1f, 0.f});
  auto& renderer = canopy.AddComponent<SkinnedMeshRenderer>();
  auto mesh = ClubBoxMesh({2.4f, 0.08f, 2.4f}, Color{0.95f, 0.45f, 0.35f, 1.f});
  std::vector<Vector3> fold;
  for (const Vector3& p : mesh->positions) fold.push_back({-p.x * 0.9f, -1.f, -p.z * 0.9f});
  mesh->AddBlendShape("fold", fold);
  renderer.mesh = mesh;
  return renderer;
}

Image& WorldImage(const std::string& name, GameObject& parent, Vector2 size) {
  GameObject& object = GameObject::Create(name, &parent);
  object.AddComponent<RectTransform>().sizeDelta = size;
  return object.AddComponent<Image>();
}

}  // namespace

Template LoungerPrefab(LoungerOptions options) {
  return [options](GameObject* parent) -> GameObject* {
    GameObject& root = GameObject::Create("Lounger", parent);
    root.layer = Layers::Seat;
    auto& volume = root.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = options.volumeSize;
    volume.center = {0.f, options.volumeSize.y * 0.5f, 0.f};

    Box("Frame", root, {0.f, 0.3f, 0.f}, {0.8f, 0.15f, 2.f}, Color{0.85f, 0.75f, 0.6f, 1.f});
    GameObject& sitDown = Part("SitDown", root, {0.f, 0.45f, 0.f});
    GameObject& cleanTowel = Box("CleanTowel", root, {0.f, 0.4f, 0.f}, {0.7f, 0.03f, 1.8f}, Color::white());
    GameObject& dirtyTowel =
        Box("DirtyTowel", root, {0.f, 0.4f, 0.f}, {0.7f, 0.03f, 1.8f}, Color{0.6f, 0.55f, 0.4f, 1.f});

    // The holder faces the camera above the lounger; its first child is the cleaning icon.
    GameObject& timerUI = Part("TimerUI", root, {0.f, 2.2f, 0.f});
    timerUI.AddComponent<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
    timerUI.AddComponent<RectTransform>().sizeDelta = {1.f, 1.f};
    Image& icon = WorldImage("CleaningIcon", timerUI, {0.5f, 0.5f});
    icon.sprite = "cleaning";
    Image& ring = WorldImage("ClientTimer", timerUI, {1.f, 1.f});
    ring.sprite = "ring";
    ring.type = Image::Type::Filled;
    ring.fillMethod = Image::FillMethod::Radial360;
    ring.fillAmount = 0.f;

    GameObject& warning = Box("Warning", root, {0.f, 2.4f, 0.f}, {0.3f, 0.3f, 0.3f}, Color::red());

    auto& seat = root.AddComponent<Seat>();
    seat.extraPayAmount = options.extraPayAmount;
    seat.sitDownPosition = &sitDown;
    seat.cleanTowel = &cleanTowel;
    seat.dirtyTowel = &dirtyTowel;
    seat.timerUI = &timerUI;
    seat.clientTimerImage = &ring;
    seat.warningImage = &warning;
    seat.parasol = &Parasol(root);
    seat.workerLayer = LayerMask(1 << Layers::Worker);
    seat.clientLayer = LayerMask(1 << Layers::Guest);
    GameObject& money = Part("Money", root, {-1.f, 0.05f, 0.f});
    for (int i = 0; i < options.moneyPositions; ++i) {
      // Two columns beside the lounger, front to back.
      seat.moneyPositions.push_back(&Part("MoneyPosition" + std::to_string(i), money,
                                          {-0.35f * static_cast<float>(i % 2), 0.f, 0.6f - 0.4f * static_cast<float>(i / 2)}));
    }
    return &root;
  };
}

}  // namespace lido
