/*
 * Flies a money icon in timed phases driven by Update: towards a random point until 0.5 s, at rest
 * until 0.7 s, then straight to the counter. Awake works out the counter's place once, in the
 * icon's own coordinates. Enabling the object resets position and timer, so showing the icon
 * launches it; on arrival it credits its stacks and hides itself for the next use.
 */
#include "game/club/move_to_corner.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/wiring.h"
#include "engine/ui/rect_transform.h"
#include "game/engine_names.h"
#include "game/core/game_manager.h"
#include "game/core/settings.h"

namespace lido {

namespace {

// The counter's place in the icon's own layout coordinates (its anchored position), so that
// the counter may sit in another branch of the canvas, anchored to a corner.
Vector3 PlaceOf(const RectTransform& target, const RectTransform* rect) {
  const RectTransform* iconParent = rect ? rect->parentRect() : nullptr;
  if (!rect || !iconParent || target.parentRect() == iconParent) {
    return {target.anchoredPosition.x, target.anchoredPosition.y, 0.f};
  }
  const Vector2 inParent = iconParent->RootToLocal(target.LocalToRoot({}));
  const Rect area = iconParent->rect();
  // Anchored positions count from the anchor, not the parent's origin: with area.x -400, width 800
  // and anchorMin.x 1 the anchor is at 400, so a counter at 350 becomes -50.
  const Vector2 anchor{area.x + area.width * rect->anchorMin.x, area.y + area.height * rect->anchorMin.y};
  return {inParent.x - anchor.x, inParent.y - anchor.y, 0.f};
}

}  // namespace

void MoveToCorner::Awake() {
  if (!rect) rect = GetComponent<RectTransform>();
  if (Wired(target, *this, "target")) m_target = PlaceOf(*target, rect.get());
}

void MoveToCorner::Start() { game = GameManager::Instance; }

void MoveToCorner::OnEnable() {
  if (!game) game = GameManager::Instance;
  if (rect) rect->anchoredPosition = {};
  timer = 0.f;
  randomPos = {static_cast<float>(Random::Range(-100, 100)), static_cast<float>(Random::Range(-100, 100)), 0.f};
}

Vector3 MoveToCorner::RectPosition() const {
  return rect ? Vector3{rect->anchoredPosition.x, rect->anchoredPosition.y, 0.f} : Vector3{};
}

void MoveToCorner::MoveRect(Vector3 goal, float maxStep) {
  if (!rect) return;
  const Vector3 moved = Vector3::MoveTowards(RectPosition(), goal, maxStep);
  rect->anchoredPosition = {moved.x, moved.y};
}

void MoveToCorner::Update() {
  // At the default speed a 60 fps frame moves 50 units, so even a corner scatter point, about 141
  // away, is reached in three frames.
  const float step = speed * Time::deltaTime();
  if (timer < 0.5f) {
    MoveRect(randomPos, step);
    timer += Time::deltaTime();
    return;
  }
  if (timer < 0.7f) {
    timer += Time::deltaTime();
    return;
  }
  MoveRect(m_target, step);
  if ((RectPosition() - m_target).sqrMagnitude() >= 0.1f) return;
  // The extra stacks are cleared only once credited; without a game or settings the icon hides and
  // keeps them.
  if (Wired(game, *this, "game") && Settings::Instance) {
    game->OnCoinCollect(Settings::Instance->moneyStackCollectAmount * stacksCarried());
    extraStacks = 0;
  }
  gameObject().SetActive(false);
}

}  // namespace lido
