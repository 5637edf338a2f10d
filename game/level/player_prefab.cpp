/*
 * Builds the player's character and the touch joystick that steers it, as trees of objects whose
 * components are joined by pointers. BuildFloatingJoystick runs at once and returns the control;
 * PlayerPrefab takes a pointer to such a control and returns a template that builds a new
 * character on every call. The template keeps its own copy of the tuned values, so later changes
 * to the caller's values do not reach it. Inside it the child objects are made before the
 * components that receive their addresses.
 */
#include "game/level/player_prefab.h"

#include "engine/core/animator.h"
#include "engine/core/mesh_renderer.h"
#include "engine/nav/moving_obstacle.h"
#include "engine/physics/capsule_collider.h"
#include "game/models/procedural_models.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/engine_names.h"
#include "game/avatar/floating_joystick.h"
#include "game/avatar/rigidbody_character.h"
#include "game/avatar/stackmanager.h"
#include "game/avatar/stair_climb.h"
#include "game/level/layers.h"
#include "game/level/towel_piece_prefab.h"

namespace lido {

namespace {

// Layer 3 gives 1 << 3 = 8, so masks of several layers can be joined with |. The layer number has
// to stay below the width of an int.
constexpr int Bit(int layer) { return 1 << layer; }

// A towel look under the pile root: hidden, measured by the stack for the pile's heights.
GameObject& TowelLook(GameObject& pileRoot, StackType kind) {
  // The first call makes a template and the second runs it at once under the pile root. The
  // template has already named the piece "clean towel" or "dirty towel"; the new name tells the
  // look from a carried piece.
  GameObject* look = TowelPiecePrefab(kind)(&pileRoot);
  look->name = kind == StackType::cleanTowel ? "clean towel look" : "dirty towel look";
  look->SetActive(false);
  return *look;
}

// Reuses a RectTransform the object already has, so a second one is not added. With equal anchors
// `size` is the full size; with anchors apart it is added to the span between them.
RectTransform& Place(GameObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 size) {
  auto* rect = object.GetComponent<RectTransform>();
  if (!rect) rect = &object.AddComponent<RectTransform>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->pivot = {0.5f, 0.5f};
  rect->anchoredPosition = {};
  rect->sizeDelta = size;
  return *rect;
}

}  // namespace

// The joystick is captured as a bare pointer and stored in each character's movement, so every
// character built from one template answers to the same control.
Template PlayerPrefab(FloatingJoystick* joystick, const PlayerValues& values) {
  return [joystick, values](GameObject* parent) {
    GameObject& root = GameObject::Create("Player", parent);
    root.tag = Tags::Player;
    root.layer = Layers::Worker;

    // The ground checker must stay the first child: the movement takes it from there.
    GameObject& groundChecker = GameObject::Create("ground checker", &root);
    // Slightly above the feet, as the object's origin is the bottom of the capsule.
    groundChecker.transform().localPosition = {0.f, 0.05f, 0.f};

    // The two origins differ only in height. With the default values a ledge 0.2 high rises above
    // the lower origin at 0.05 but stays under the upper one at 0.3.
    GameObject& stepLower = GameObject::Create("step ray lower", &root);
    stepLower.transform().localPosition = {0.f, values.stepLowerHeight, 0.f};
    GameObject& stepUpper = GameObject::Create("step ray upper", &root);
    stepUpper.transform().localPosition = {0.f, values.stepUpperHeight, 0.f};

    // The looks are children of the pile root and must exist before the stack below takes their
    // addresses.
    GameObject& pileRoot = GameObject::Create("towel pile", &root);
    pileRoot.transform().localPosition = values.pileRoot;
    GameObject& cleanLook = TowelLook(pileRoot, StackType::cleanTowel);
    GameObject& dirtyLook = TowelLook(pileRoot, StackType::dirtyTowel);

    // The body: a capsule standing on the object's origin.
    auto& body = root.AddComponent<Rigidbody>();
    body.constraints = RigidbodyConstraints::FreezeRotation;
    auto& capsule = root.AddComponent<CapsuleCollider>();
    capsule.radius = values.capsuleRadius;
    capsule.height = values.capsuleHeight;
    // Half the height lifts the capsule onto the origin: 1.8 high gives a centre at 0.9, so it
    // spans 0 to 1.8.
    capsule.center = {0.f, values.capsuleHeight * 0.5f, 0.f};
    // Guests and helpers walk round the character and make way for it.
    root.AddComponent<MovingObstacle>().radius = values.capsuleRadius;
    // The trigger has to be wider than the body, or the capsule would be stopped by a solid object
    // before the volume met it. By default it reaches 0.9 - 0.4 = 0.5 beyond the capsule, and its
    // lowest point just touches the ground.
    auto& volume = root.AddComponent<SphereCollider>();
    volume.isTrigger = true;
    volume.radius = values.triggerRadius;
    volume.center = {0.f, values.capsuleHeight * 0.5f, 0.f};

    auto& anim = root.AddComponent<Animator>();
    // The renderer poses the model from the animator above it (walking, carrying).
    GameObject& model = GameObject::Create("model", &root);
    model.AddComponent<MeshRenderer>().mesh = CharacterMesh(CharacterLook::Player);

    auto& stack = root.AddComponent<Stackmanager>();
    stack.stackUpLayer = Bit(Layers::TowelTable);
    stack.stackDownLayer = Bit(Layers::Seat) | Bit(Layers::Machine);
    stack.stackStartPosition = &pileRoot.transform();
    stack.mCleanTowel = &cleanLook;
    stack.mDirtyTowel = &dirtyLook;
    // These templates use the same default look as the hidden looks above. Give one of them
    // another size and the measured heights no longer fit the carried pieces.
    stack.cleanTowelTemplate = TowelPiecePrefab(StackType::cleanTowel);
    stack.dirtyTowelTemplate = TowelPiecePrefab(StackType::dirtyTowel);
    stack.maxStack = values.maxStack;

    auto& character = root.AddComponent<RigidbodyCharacter>();
    character.anim = &anim;
    character.Speed = values.speed;
    character.GroundDistance = values.groundDistance;
    character.Ground = Bit(Layers::Ground);
    character.joystick = joystick;

    auto& climb = root.AddComponent<StairClimb>();
    climb.groundLayer = Bit(Layers::Ground);
    climb.stepRayLower = &stepLower;
    climb.stepRayUpper = &stepUpper;
    climb.maxDist = values.stepRayLength;
    return &root;
  };
}

FloatingJoystick& BuildFloatingJoystick(GameObject& canvas, const JoystickValues& values) {
  GameObject& area = GameObject::Create("joystick area", &canvas);
  area.layer = Layers::UI;
  // The anchors span the full width and the lowest 0.66 of the height, and the zero size adds
  // nothing to that. On a canvas 1920 units high the area ends about 1267 units up.
  Place(area, {0.f, 0.f}, {1.f, 0.66f}, {});
  // The area takes the presses but draws nothing.
  area.AddComponent<Image>().color = {1.f, 1.f, 1.f, 0.f};
  auto& joystick = area.AddComponent<FloatingJoystick>();
  joystick.handleRange = values.handleRange;
  joystick.deadZone = values.deadZone;

  GameObject& ring = GameObject::Create("joystick ring", &area);
  ring.layer = Layers::UI;
  // Both anchors lie in the area's lower left corner, so the ring's anchored position counts from
  // there.
  Place(ring, {0.f, 0.f}, {0.f, 0.f}, values.ringSize);
  auto& ringImage = ring.AddComponent<Image>();
  ringImage.color = {1.f, 1.f, 1.f, 0.35f};
  // The ring and the handle let presses through, so that the area behind them, which holds the
  // joystick, receives them.
  ringImage.raycastTarget = false;
  ringImage.sprite = "ring";

  GameObject& handle = GameObject::Create("joystick handle", &ring);
  handle.layer = Layers::UI;
  // Centred in the ring, and its child, so it moves along when the ring is moved.
  Place(handle, {0.5f, 0.5f}, {0.5f, 0.5f}, values.handleSize);
  auto& handleImage = handle.AddComponent<Image>();
  handleImage.color = {1.f, 1.f, 1.f, 0.8f};
  handleImage.raycastTarget = false;
  handleImage.sprite = "circle";

  // Place has given both objects a RectTransform, so these lookups find one.
  joystick.background = ring.GetComponent<RectTransform>();
  joystick.handle = handle.GetComponent<RectTransform>();
  return joystick;
}

}  // namespace lido
