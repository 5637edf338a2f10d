#include "game/level/lounger_prefab.h"

#include <string>

#include "engine/core/mesh_renderer.h"
#include "engine/core/skinned_mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/image.h"
#include "game/engine_names.h"
#include "game/guests/seat.h"
#include "game/level/club_box_mesh.h"
#include "game/models/procedural_models.h"
#include "game/level/layers.h"
#include "game/level/prefab_parts.h"
#include "game/presentation/face_camera.h"

namespace lido {
namespace {

using prefab::Model;
using prefab::Part;
using prefab::Solid;
using prefab::WorldCanvas;
using prefab::WorldElement;

// The parasol stands beside the head end; its first blend shape at 100 folds it shut.
SkinnedMeshRenderer& Parasol(GameObject& parent, std::shared_ptr<Mesh> mesh) {
  auto& renderer = Part(parent, "Parasol", {1.f, 0.f, -0.5f}).AddComponent<SkinnedMeshRenderer>();
  renderer.mesh = std::move(mesh);
  return renderer;
}

}  // namespace

Template LoungerPrefab(LoungerOptions options) {
  // Shared by every lounger of the club.
  struct Looks {
    std::shared_ptr<Mesh> lounger = LoungerMesh();
    std::shared_ptr<Mesh> parasol = ParasolMesh();
    std::shared_ptr<Mesh> cleanTowel = LaidTowelMesh(false);
    std::shared_ptr<Mesh> dirtyTowel = LaidTowelMesh(true);
  };
  auto looks = std::make_shared<const Looks>();
  return [options, looks](GameObject* parent) -> GameObject* {
    GameObject& root = GameObject::Create("Lounger", parent);
    root.layer = Layers::Seat;
    auto& volume = root.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = options.volumeSize;
    volume.center = {0.f, options.volumeSize.y * 0.5f, 0.f};

    Model(root, "Frame", {}, looks->lounger);
    // The frame and the parasol's pole are solid; guests reach the lounger through its volume,
    // which reaches past them. The frame's block reaches out to the pole's far side: the strip
    // between them is narrower than a worker, and a worker who met the pole while walking along
    // the frame stopped dead in it, or was pushed into it and wedged when the lounger appeared
    // where it stood. One flat side lets it slide past.
    constexpr float kFrameLeft = -0.4f;
    constexpr float kPoleX = 1.f;
    constexpr float kPoleWidth = 0.15f;
    constexpr float kFrameRight = kPoleX + kPoleWidth * 0.5f;
    Solid(root, "Frame block", {(kFrameLeft + kFrameRight) * 0.5f, 0.35f, -0.05f},
          {kFrameRight - kFrameLeft, 0.7f, 1.9f});
    Solid(root, "Parasol pole", {kPoleX, 1.2f, -0.5f}, {kPoleWidth, 2.4f, kPoleWidth});
    GameObject& sitDown = Part(root, "SitDown", {0.f, 0.45f, 0.f});
    GameObject& cleanTowel = Model(root, "CleanTowel", {0.f, 0.44f, 0.15f}, looks->cleanTowel);
    GameObject& dirtyTowel = Model(root, "DirtyTowel", {0.f, 0.44f, 0.15f}, looks->dirtyTowel);
    // Over the dirty towel, and shown with it: wavy lines in a brown badge, so a dirty lounger
    // reads by its shape, not only by the towel's colour.
    GameObject& dirtyMark = WorldCanvas(dirtyTowel, "DirtyMark", {0.f, 1.3f, 0.f}, {0.6f, 0.6f});
    dirtyMark.AddComponent<FaceCamera>();
    Image& dirtyIcon = WorldElement(dirtyMark, "DirtyIcon", {0.6f, 0.6f}).AddComponent<Image>();
    dirtyIcon.sprite = "dirty";
    dirtyIcon.raycastTarget = false;

    // The holder faces the camera above the lounger; its first child is the cleaning icon.
    GameObject& timerUI = WorldCanvas(root, "TimerUI", {0.f, 2.2f, 0.f}, {1.f, 1.f});
    Image& icon = WorldElement(timerUI, "CleaningIcon", {0.5f, 0.5f}).AddComponent<Image>();
    icon.sprite = "cleaning";
    Image& ring = WorldElement(timerUI, "ClientTimer", {1.f, 1.f}).AddComponent<Image>();
    ring.sprite = "ring";
    ring.type = Image::Type::Filled;
    ring.fillMethod = Image::FillMethod::Radial360;
    ring.fillAmount = 0.f;

    // Low over the lounger: higher up, the camera sees it over the tag behind.
    GameObject& warning = Model(root, "Warning", {0.f, 1.1f, 0.f}, ClubBoxMesh({0.3f, 0.3f, 0.3f}, Color::red()));

    auto& seat = root.AddComponent<Seat>();
    seat.extraPayAmount = options.extraPayAmount;
    seat.sitDownPosition = &sitDown;
    seat.cleanTowel = &cleanTowel;
    seat.dirtyTowel = &dirtyTowel;
    seat.timerUI = &timerUI;
    seat.clientTimerImage = &ring;
    seat.warningImage = &warning;
    seat.parasol = &Parasol(root, looks->parasol);
    seat.workerLayer = LayerMask(1 << Layers::Worker);
    seat.clientLayer = LayerMask(1 << Layers::Guest);
    GameObject& money = Part(root, "Money", {-1.f, 0.05f, 0.f});
    for (int i = 0; i < options.moneyPositions; ++i) {
      // Two columns beside the lounger, front to back.
      seat.moneyPositions.push_back(
          &Part(money, "MoneyPosition" + std::to_string(i),
                {-0.35f * static_cast<float>(i % 2), 0.f, 0.6f - 0.4f * static_cast<float>(i / 2)}));
    }
    return &root;
  };
}

}  // namespace lido
