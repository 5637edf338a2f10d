/*
 * Lays out a beach scene in code and animates it from the clock alone. BuildDemoClub hands
 * LoadScene a lambda that places the objects section by section, using the small helpers at the
 * top. Pieces that should move are registered along the way with a single DemoDirector, whose
 * Update works out their state afresh from the time. Positions come from loop indices rather than
 * random numbers, so the same sizes give the same layout. The director has to exist before the
 * loungers are built, and the lounger positions have to be collected before the guests and the
 * money, which index into them.
 */
#include "app/demo_club.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/animator.h"
#include "engine/core/engine.h"
#include "engine/core/mesh_renderer.h"
#include "engine/core/particle_effect.h"
#include "engine/core/render_settings.h"
#include "engine/core/skinned_mesh_renderer.h"
#include "engine/core/time.h"
#include "game/models/procedural_models.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace lido {

namespace {

// The mesh is taken by value and moved into the renderer, which then shares its ownership without
// one more reference count change.
MeshRenderer& Show(GameObject& object, std::shared_ptr<Mesh> mesh) {
  auto& r = object.AddComponent<MeshRenderer>();
  r.mesh = std::move(mesh);
  return r;
}

// Position and yaw are local: with a parent they are relative to it, without one they are world
// values.
GameObject& Place(const std::string& name, Vector3 position, float yaw = 0.f, GameObject* parent = nullptr) {
  GameObject& g = GameObject::Create(name, parent);
  g.transform().localPosition = position;
  g.transform().SetLocalEulerAngles({0.f, yaw, 0.f});
  return g;
}

// Reuses a RectTransform the object already has and adds one only when there is none, so it works
// whatever the other components have set up.
RectTransform& Rect2D(GameObject& g, Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 size,
                      Vector2 pivot = {0.5f, 0.5f}) {
  RectTransform* rt = g.GetComponent<RectTransform>();
  if (!rt) rt = &g.AddComponent<RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  rt->pivot = pivot;
  return *rt;
}

Image& AddImage(GameObject& parent, const std::string& name, const std::string& sprite, Color color, Vector2 anchor,
                Vector2 position, Vector2 size) {
  GameObject& g = GameObject::Create(name, &parent);
  auto& image = g.AddComponent<Image>();
  image.sprite = sprite;
  image.color = color;
  // The one anchor serves as both minimum and maximum, so the image keeps its given size around
  // that point instead of stretching with the parent.
  Rect2D(g, anchor, anchor, position, size);
  return image;
}

Text& AddText(GameObject& parent, const std::string& name, const std::string& text, float fontSize, Color color,
              Vector2 anchor, Vector2 position, Vector2 size, TextAnchor alignment = TextAnchor::MiddleCenter) {
  GameObject& g = GameObject::Create(name, &parent);
  auto& t = g.AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = alignment;
  t.bold = true;
  Rect2D(g, anchor, anchor, position, size);
  return t;
}

// Moves the demo along: guests stroll, parasols fold and open, the drum wobbles, rings fill.
class DemoDirector : public Behaviour {
 public:
  // One walker on a circle: radius in world units, speed in units per second along the circle,
  // phase as the starting angle in radians. The radius must not be zero, because Update divides by
  // it.
  struct Stroller {
    Transform* body;
    Vector3 centre;
    float radius, speed, phase;
  };
  // These lists and the pointers below do not own what they point at. Update uses them every
  // frame, so a registered object has to live as long as the director keeps updating.
  std::vector<Stroller> strollers;
  std::vector<SkinnedMeshRenderer*> parasols;
  SkinnedMeshRenderer* drum = nullptr;
  std::vector<Image*> rings;
  Text* money = nullptr;
  Animator* player = nullptr;

  void Update() override {
    const float t = Time::time();
    for (Stroller& s : strollers) {
      // Dividing by the radius turns walking speed into angular speed, so wide and narrow circles
      // are walked equally fast. Speed 1.2 on radius 2 gives 0.6 radians per second, a lap in
      // about 10.5 seconds.
      const float a = s.phase + t * s.speed / s.radius;
      const Vector3 p = s.centre + Vector3{std::cos(a), 0.f, std::sin(a)} * s.radius;
      s.body->localPosition = p;
      // The forward vector is the derivative of the circle position, so the body faces along its
      // path as the angle grows.
      s.body->SetForward(Vector3{-std::sin(a), 0.f, std::cos(a)});
    }
    for (size_t i = 0; i < parasols.size(); ++i) {
      // Every fifth parasol swings between 0 and 100, and the index shifts its wave so they do not
      // move in step. The test for five comes first: parasol 15 swings, parasol 3 stays at 100 and
      // parasol 1 at 0.
      const float w =
          (i % 5 == 0) ? 50.f + 50.f * std::sin(t * 1.5f + static_cast<float>(i)) : (i % 3 == 0 ? 100.f : 0.f);
      parasols[i]->SetBlendShapeWeight(0, w);
    }
    if (drum) drum->SetBlendShapeWeight(0, 50.f + 50.f * std::sin(t * 12.f));
    for (size_t i = 0; i < rings.size(); ++i) {
      // A ring fills in 5 seconds and starts again, each one 0.13 ahead of the one before. At 4.5
      // seconds ring 1 is at 0.9 + 0.13 = 1.03, which wraps to 0.03.
      rings[i]->fillAmount = std::fmod(t * 0.2f + static_cast<float>(i) * 0.13f, 1.f);
    }
    // The cast drops the fraction, so the amount jumps by 5 five times a second: at 1.3 seconds,
    // 6.5 becomes 6 and the text reads 1280.
    if (money) money->text = std::to_string(1250 + static_cast<int>(t * 5.f) * 5);
  }
};

}  // namespace

void BuildDemoClub(Engine& engine, const DemoClubSize& size) {
  // The lambda captures by reference, and size may be a temporary made from the default argument,
  // so this relies on LoadScene running it before BuildDemoClub returns.
  engine.LoadScene([&] {
    RenderSettings& fog = engine.renderSettings();
    fog.fog = true;
    fog.fogStartDistance = 60.f;
    fog.fogEndDistance = 110.f;
    fog.fogColor = {0.62f, 0.85f, 0.96f, 1.f};
    fog.ambientLight = {0.55f, 0.55f, 0.58f, 1.f};

    GameObject& cameraObject = Place("Main Camera", {0.f, 30.f, -30.f});
    cameraObject.tag = "MainCamera";
    cameraObject.transform().SetEulerAngles({50.f, 0.f, 0.f});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 55.f;
    // Same colour as the fog, so distant geometry fades into the background; change the two
    // together.
    camera.backgroundColor = {0.62f, 0.85f, 0.96f, 1.f};

    Show(Place("Sand", {0.f, 0.f, 5.f}), SandMesh(40.f, 36.f));
    Show(Place("Sea", {0.f, 0.f, 38.f}), SeaMesh(80.f, 30.f));
    Show(Place("Promenade", {0.f, 0.f, -15.f}), PromenadeMesh(40.f, 6.f));
    Show(Place("Path", {0.f, 0.f, 2.f}), PathMesh(26.f, 1.6f));
    Show(Place("Cross path", {0.f, 0.f, 4.f}, 90.f), PathMesh(30.f, 1.4f));

    auto* director = &GameObject::Create("Demo").AddComponent<DemoDirector>();

    // Loungers in rows either side of the path, in zones.
    std::vector<Vector3> loungerSpots;
    const int perSide = (size.loungers + 1) / 2;
    for (int i = 0; i < size.loungers; ++i) {
      // Each pair of indices shares a column and a row, even on the left and odd on the right,
      // four columns to a row. Lounger 13 gets column 2, row 1 and the right side: x 6.9, z -2.4.
      const int column = (i / 2) % 4, row = (i / 2) / 4;
      const float side = (i % 2 == 0) ? -1.f : 1.f;
      const Vector3 p{side * (2.5f + 2.2f * static_cast<float>(column)), 0.f, -6.f + 3.6f * static_cast<float>(row)};
      loungerSpots.push_back(p);
      GameObject& lounger = Place("Lounger " + std::to_string(i), p);
      Show(lounger, LoungerMesh());
      GameObject& parasol = Place("Parasol", {0.55f, 0.f, -0.6f}, 0.f, &lounger);
      auto& skinned = parasol.AddComponent<SkinnedMeshRenderer>();
      skinned.mesh = ParasolMesh();
      director->parasols.push_back(&skinned);
      if (i % 4 == 1) {
        Show(Place("Towel", {0.f, 0.45f, 0.15f}, 0.f, &lounger), LaidTowelMesh(i % 8 == 1));
      }
      // A progress ring over some of them, as a world label.
      if (i % 3 == 0) {
        GameObject& label = Place("Progress", {0.f, 2.9f, 0.f}, 0.f, &lounger);
        // Sets the world angles, replacing the local ones from Place. The tilt is close to the
        // camera's 50 degrees, so the ring nearly faces the viewer.
        label.transform().SetEulerAngles({52.f, 0.f, 0.f});
        label.transform().localScale = {0.01f, 0.01f, 0.01f};
        auto& canvas = label.AddComponent<Canvas>();
        canvas.renderMode = Canvas::RenderMode::WorldSpace;
        // The Canvas is added first, as this line expects the RectTransform to be there. At scale
        // 0.01 the 100 by 100 rect covers one world unit.
        label.GetComponent<RectTransform>()->sizeDelta = {100.f, 100.f};
        AddImage(label, "Back", "circle", {0.f, 0.f, 0.f, 0.35f}, {0.5f, 0.5f}, {}, {100.f, 100.f});
        Image& ring = AddImage(label, "Ring", "ring", {0.3f, 0.95f, 0.4f, 1.f}, {0.5f, 0.5f}, {}, {100.f, 100.f});
        ring.type = Image::Type::Filled;
        ring.fillMethod = Image::FillMethod::Radial360;
        ring.fillOrigin = 2;
        director->rings.push_back(&ring);
      }
    }
    (void)perSide;

    // Guests: some lie on loungers, the rest stroll.
    for (int i = 0; i < size.guests; ++i) {
      // With 40 loungers the first 20 guests lie down. With none, nobody does, so the modulo below
      // is not reached.
      const bool lying = i < static_cast<int>(loungerSpots.size()) / 2;
      GameObject& guest = GameObject::Create("Guest " + std::to_string(i));
      auto& animator = guest.AddComponent<Animator>();
      Show(guest, CharacterMesh(GuestLook(i)));
      if (lying) {
        // Takes every second spot, so no two guests share one, and all are on the left side.
        const Vector3 spot = loungerSpots[static_cast<size_t>(i * 2 % loungerSpots.size())];
        guest.transform().localPosition = spot + Vector3{0.f, 0.45f, 0.15f};
        animator.SetBool("chill", true);
      } else {
        const float r = 2.f + static_cast<float>(i % 5);
        // Only strollers are registered; lying guests keep the position set above. Guest 23
        // circles x 6, z 6 at radius 5 and speed 1.5.
        director->strollers.push_back({&guest.transform(),
                                       {static_cast<float>(i % 3 - 1) * 6.f, 0.f, 6.f},
                                       r,
                                       1.2f + 0.1f * static_cast<float>(i % 4),
                                       static_cast<float>(i)});
      }
    }

    // The player with a pile of towels, and the helpers.
    GameObject& player = Place("Player", {0.f, 0.f, -2.f});
    player.tag = "Player";
    auto& playerAnimator = player.AddComponent<Animator>();
    // Matches the five towel meshes stacked below; keep the two counts equal.
    playerAnimator.SetInteger("stackAmount", 5);
    playerAnimator.SetFloat("walkSpeed", 1.f);
    Show(player, CharacterMesh(CharacterLook::Player));
    for (int k = 0; k < 5; ++k) {
      Show(Place("Stack towel", {0.f, 1.05f + 0.09f * static_cast<float>(k), 0.45f}, 0.f, &player), TowelMesh(k >= 3));
    }
    // From the first Update on, this circle around the origin replaces the position given to
    // Place.
    director->strollers.push_back({&player.transform(), {0.f, 0.f, 0.f}, 3.f, 2.5f, 0.f});
    for (int h = 0; h < size.helpers; ++h) {
      GameObject& helper = GameObject::Create("Helper " + std::to_string(h));
      auto& animator = helper.AddComponent<Animator>();
      animator.SetInteger("stackAmount", h % 2);
      Show(helper, CharacterMesh(CharacterLook::Helper));
      director->strollers.push_back(
          {&helper.transform(), {0.f, 0.f, 10.f}, 4.f + static_cast<float>(h), 2.f, static_cast<float>(h) * 2.f});
    }

    // The laundry corner.
    GameObject& table = Place("Towel table", {-7.f, 0.f, -10.f});
    Show(table, TowelTableMesh(6));
    for (int k = 0; k < 6; ++k) {
      for (int level = 0; level < 2; ++level) {
        Show(Place("Table towel",
                   {-1.5f + 0.6f * static_cast<float>(k), 0.87f + 0.08f * static_cast<float>(level), 0.f}, 0.f, &table),
             TowelMesh(false));
      }
    }
    // The half turn flips local x and z for the children: the drum at local z 0.5 ends up at world
    // z -10.5, on the camera's side.
    GameObject& machine = Place("Washing machine", {7.f, 0.f, -10.f}, 180.f);
    Show(machine, WashingMachineMesh());
    auto& drum = Place("Drum", {0.f, 0.55f, 0.5f}, 0.f, &machine).AddComponent<SkinnedMeshRenderer>();
    drum.mesh = WashingMachineDrumMesh();
    director->drum = &drum;
    Show(Place("Door", {-0.38f, 0.55f, 0.6f}, -40.f, &machine), WashingMachineDoorMesh());
    // Has no parent, so its position is in world units, above the machine.
    auto& foam = Place("Foam", {7.f, 1.4f, -10.f}).AddComponent<ParticleEffect>();
    foam.loop = true;
    foam.rate = 25.f;
    foam.color = {0.85f, 0.95f, 1.f, 0.9f};
    foam.size = 0.18f;
    foam.speed = 1.2f;
    foam.Play();

    Show(Place("Upgrade stand", {0.f, 0.f, -11.f}), UpgradeStandMesh());
    for (int z = 0; z < 3; ++z) {
      Show(Place("Zone " + std::to_string(z), {0.f, 0.f, -1.f + 8.f * static_cast<float>(z)}),
           ZoneBoundaryMesh(22.f, 7.5f));
    }
    for (int p = 0; p < 2; ++p) {
      GameObject& tag = Place("Price tag", {(p ? 1.f : -1.f) * 12.5f, 0.f, 16.f});
      Show(tag, PriceTagMesh());
      GameObject& label = Place("Price label", {0.f, 0.1f, 0.f}, 0.f, &tag);
      label.transform().SetEulerAngles({90.f, 0.f, 0.f});
      label.transform().localScale = {0.01f, 0.01f, 0.01f};
      label.AddComponent<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
      label.GetComponent<RectTransform>()->sizeDelta = {160.f, 160.f};
      AddText(label, "Price", p ? "250" : "100", 56.f, Color::white(), {0.5f, 0.5f}, {0.f, 10.f}, {160.f, 80.f});
    }
    Show(Place("Tutorial arrow", {-7.f, 2.2f, -10.f}), TutorialArrowMesh());
    auto& sparkle = Place("Sparkle", {-7.f, 1.2f, -10.f}).AddComponent<ParticleEffect>();
    sparkle.loop = true;
    sparkle.rate = 12.f;
    sparkle.color = {1.f, 0.9f, 0.3f, 1.f};
    sparkle.Play();

    // Money waiting on the sand beside the loungers.
    for (int m = 0; m < size.moneyPieces; ++m) {
      const Vector3 spot = loungerSpots[static_cast<size_t>(m % loungerSpots.size())];
      // Counts the full rounds over the loungers, which stacks the pieces. With 40 loungers, piece
      // 85 goes to spot 5 as layer 2, at height 0.14; odd layers shift by 0.25 in z.
      const int k = m / static_cast<int>(loungerSpots.size());
      Show(Place("Money",
                 spot + Vector3{-0.7f, 0.07f * static_cast<float>(k), -0.3f + 0.25f * static_cast<float>(k % 2)},
                 static_cast<float>(m * 37 % 90)),
           MoneyMesh());
    }

    // The HUD: the money counter at the top, a shop button and the joystick ring.
    GameObject& hud = GameObject::Create("HUD");
    hud.AddComponent<Canvas>();
    Image& bar =
        AddImage(hud, "Money counter", "rounded", {0.f, 0.f, 0.f, 0.45f}, {0.5f, 1.f}, {0.f, -110.f}, {420.f, 120.f});
    bar.type = Image::Type::Sliced;
    AddImage(bar.gameObject(), "Coin", "coin", Color::white(), {0.f, 0.5f}, {70.f, 0.f}, {90.f, 90.f});
    // The starting text equals what Update writes at time zero, so the counter does not jump on
    // the first frame.
    director->money =
        &AddText(bar.gameObject(), "Amount", "1250", 72.f, Color::white(), {0.5f, 0.5f}, {40.f, 0.f}, {300.f, 110.f});
    Image& shop = AddImage(hud, "Shop", "rounded", {0.2f, 0.6f, 1.f, 1.f}, {1.f, 0.f}, {-190.f, 420.f}, {320.f, 120.f});
    shop.type = Image::Type::Sliced;
    AddText(shop.gameObject(), "Label", "UPGRADES", 44.f, Color::white(), {0.5f, 0.5f}, {}, {300.f, 120.f});
    Image& bottom =
        AddImage(hud, "Level", "rounded", {1.f, 1.f, 1.f, 0.85f}, {0.5f, 1.f}, {0.f, -250.f}, {600.f, 50.f});
    bottom.type = Image::Type::Sliced;
    Image& fill =
        AddImage(bottom.gameObject(), "Fill", "white", {1.f, 0.75f, 0.15f, 1.f}, {0.5f, 0.5f}, {}, {580.f, 34.f});
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    // Not registered with the director, so this bar stays at 62 percent while the lounger rings
    // move.
    fill.fillAmount = 0.62f;
    AddImage(hud, "Joystick", "ring", {1.f, 1.f, 1.f, 0.7f}, {0.5f, 0.f}, {0.f, 360.f}, {300.f, 300.f});
    // Sits 60 right of and 40 above the ring's centre, about 72 units out and well inside its
    // radius of 150, like a stick being pushed.
    AddImage(hud, "Handle", "circle", {1.f, 1.f, 1.f, 0.85f}, {0.5f, 0.f}, {60.f, 400.f}, {130.f, 130.f});
    (void)playerAnimator;
  });
}

}  // namespace lido
