/*
 * Keeps the pile of clean and dirty towels a character carries and flies single pieces onto and
 * off it. stackTypes holds the order from the bottom up, two counters hold the amounts, and two
 * lists of equal length give every slot a clean and a dirty piece, of which ShowStack shows the
 * matching one. StackUp and StackDown change the counts and the order, start a MoveToPosition
 * flight and redraw; the flight redraws again when it lands. Awake has to come first, because it
 * builds the slots that the others index.
 */
#include "game/avatar/stackmanager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/mesh_renderer.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "game/engine_names.h"
#include "game/club/clean_towels_table.h"
#include "game/core/settings.h"

#include "game/guests/helper.h"

namespace lido {

namespace {
constexpr float kArrival = 0.1f;  // squared distance at which a flying piece has arrived
constexpr int kMaxFlightFrames = 100;
constexpr float kGrowth = 1.1f;  // each frame the flight step grows by a tenth
}  // namespace

int Stackmanager::limit() const {
  // Read from the settings on each call, so a helper's new limit counts at once; maxStack is the
  // fallback while no Settings exist.
  if (isHelper && Settings::Instance) return Settings::Instance->helperMaxStack;
  return maxStack;
}

void Stackmanager::Awake() {
  stackTypes.clear();
  cleanTowelsList.clear();
  dirtyTowelsList.clear();
  // Found before UpdateStackAmount runs, because limit() depends on isHelper.
  helper = GetComponent<Helper>();
  isHelper = helper != nullptr;
  if (isHelper && Settings::Instance) maxStack = Settings::Instance->helperMaxStack;
  UpdateStackAmount();
  cleanY = PieceHeight(mCleanTowel);
  dirtyY = PieceHeight(mDirtyTowel);
}

void Stackmanager::OnEnable() { Settings::OnValuesChanged.Subscribe(this, &Stackmanager::UpdateStackAmount); }

void Stackmanager::OnDisable() { Settings::OnValuesChanged.Unsubscribe(this, &Stackmanager::UpdateStackAmount); }

float Stackmanager::PieceHeight(const GameObject* piece) {
  if (!piece) return 0.f;
  const auto* renderer = piece->GetComponentInChildren<MeshRenderer>(true);
  if (!renderer) {
    Log::Info("towel piece " + piece->name + " has no mesh to measure; its pile stays flat");
    return 0.f;
  }
  return renderer->bounds().size().y;
}

GameObject* Stackmanager::MakePiece(const Template& pieceTemplate, const GameObject* look) {
  // The piece shares the parent of its look, so the local position, rotation and scale copied
  // below mean the same thing for both.
  GameObject* parent = look && look->transform().parent() ? &look->transform().parent()->gameObject() : &gameObject();
  GameObject* piece = pieceTemplate ? Instantiate(pieceTemplate, parent) : nullptr;
  // A missing template still gets a slot object, so every slot keeps its pair of pieces.
  if (!piece) piece = &GameObject::Create("towel piece", parent);
  if (look) {
    piece->transform().localPosition = look->transform().localPosition;
    piece->transform().localRotation = look->transform().localRotation;
    piece->transform().localScale = look->transform().localScale;
  }
  piece->SetActive(false);
  return piece;
}

void Stackmanager::UpdateStackAmount() {
  // One slot more than the limit: a full stack may still take one dirty towel.
  const size_t wanted = static_cast<size_t>(std::max(limit(), 0)) + 1;
  stackTypes.reserve(wanted);
  // Slots are only ever added: a limit of 5 makes 6, and they remain if the limit later falls to
  // 3.
  while (cleanTowelsList.size() < wanted) {
    cleanTowelsList.push_back(MakePiece(cleanTowelTemplate, mCleanTowel));
    dirtyTowelsList.push_back(MakePiece(dirtyTowelTemplate, mDirtyTowel ? mDirtyTowel : mCleanTowel));
  }
}

bool Stackmanager::StackUp(Vector3 from, bool cleanTowel, int amount) {
  const int L = limit();
  if (amountCleanTowels + amountDirtyTowels < L) {
    if (cleanTowel) {
      amountCleanTowels += amount;
    } else {
      amountDirtyTowels += amount;
    }
    stackTypes.push_back(cleanTowel ? StackType::cleanTowel : StackType::dirtyTowel);
    stackList = cleanTowel ? &cleanTowelsList : &dirtyTowelsList;
  } else {
    // At the limit only a dirty towel gets on, and only when none is carried: with a limit of 3,
    // three clean towels can take one dirty on top, and the next is refused.
    if (cleanTowel || amountDirtyTowels != 0) return false;
    amountDirtyTowels = amount;
    stackTypes.push_back(StackType::dirtyTowel);
    stackList = &dirtyTowelsList;
  }
  const int k = std::max(0, stackAmount() - 1);
  // Amounts other than 1 can push the pile past its slots; give it the slots it needs.
  while (static_cast<int>(cleanTowelsList.size()) <= k) {
    cleanTowelsList.push_back(MakePiece(cleanTowelTemplate, mCleanTowel));
    dirtyTowelsList.push_back(MakePiece(dirtyTowelTemplate, mDirtyTowel ? mDirtyTowel : mCleanTowel));
  }
  Transform& piece = (*stackList)[k]->transform();
  const Vector3 to = piece.localPosition;
  StartRoutine(MoveToPosition(from, to, &piece, true));
  ShowStack();
  return true;
}

bool Stackmanager::StackDown(Vector3 to, bool cleanTowel, int amount) {
  int& counter = cleanTowel ? amountCleanTowels : amountDirtyTowels;
  if (counter <= 0) {
    ShowStack();
    return false;
  }
  counter -= amount;
  RemoveLastType(stackTypes, cleanTowel ? StackType::cleanTowel : StackType::dirtyTowel);
  stackList = cleanTowel ? &cleanTowelsList : &dirtyTowelsList;
  const int k = std::max(0, stackAmount() - 1);
  // There is at least one slot even at a limit of 0, so size() - 1 does not wrap around.
  Transform& piece = (*stackList)[std::min<size_t>(k, stackList->size() - 1)]->transform();
  const Vector3 from = piece.position();
  StartRoutine(MoveToPosition(from, to, &piece, false));
  ShowStack();
  return true;
}

void Stackmanager::RemoveLastType(std::vector<StackType>& list, StackType t) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (*it == t) {
      // A reverse iterator's base() points one element past it, so it is stepped on once before
      // converting. Taking a clean towel from clean, dirty, clean leaves clean, dirty.
      list.erase(std::next(it).base());
      return;
    }
  }
}

void Stackmanager::ShowStack() {
  // Types beyond the number of slots are not drawn.
  const size_t n = std::min(cleanTowelsList.size(), stackTypes.size());
  const Vector3 base = mCleanTowel ? mCleanTowel->transform().localPosition : Vector3::zero();
  float y = base.y;
  for (size_t i = 0; i < n; ++i) {
    const bool clean = stackTypes[i] == StackType::cleanTowel;
    cleanTowelsList[i]->SetActive(clean);
    dirtyTowelsList[i]->SetActive(!clean);
    cleanTowelsList[i]->transform().localPosition = {base.x, y, base.z};
    dirtyTowelsList[i]->transform().localPosition = {base.x, y, base.z};
    // Each towel rests on the height of the one below: with cleanY 0.1 and dirtyY 0.2, clean,
    // dirty, clean lie at 0, 0.1 and 0.3 above the base.
    y += clean ? cleanY : dirtyY;
  }
  for (size_t i = n; i < cleanTowelsList.size(); ++i) {
    cleanTowelsList[i]->SetActive(false);
    dirtyTowelsList[i]->SetActive(false);
  }
}

// `from` is a world position either way, but `to` is local to the piece's parent when stacking up
// and a world position when stacking down, so each branch measures in its own space.
Routine Stackmanager::MoveToPosition(Vector3 from, Vector3 to, Transform* t, bool stackUp) {
  t->SetPosition(from);
  if (stackUp) {
    float d = (t->localPosition - to).sqrMagnitude();
    // The frame time is sampled once; after that the step grows per frame. At 0.02 s it starts at
    // 0.2, then 0.22, then 0.242. The frame cap ends a flight that would not arrive, as with a
    // first step of zero.
    float step = Time::deltaTime() * 10.f;
    int counter = 0;
    while (d > kArrival && counter < kMaxFlightFrames) {
      ++counter;
      t->localPosition = Vector3::MoveTowards(t->localPosition, to, step);
      step *= kGrowth;
      d = (t->localPosition - to).sqrMagnitude();
      co_await WaitForEndOfFrame{};
    }
    t->localPosition = to;
  } else {
    t->gameObject().SetActive(true);
    float d = (t->position() - to).sqrMagnitude();
    float step = Time::deltaTime() * 5.f;
    int counter = 0;
    while (d > kArrival && counter < kMaxFlightFrames) {
      ++counter;
      t->SetPosition(Vector3::MoveTowards(t->position(), to, step));
      step *= kGrowth;
      d = (t->position() - to).sqrMagnitude();
      co_await WaitForEndOfFrame{};
    }
    t->SetPosition(to);
  }
  // A delivered piece still lies at its destination, so this returns it to its slot's place and
  // hides it if the pile no longer reaches that high.
  ShowStack();
}

void Stackmanager::Update() {
  if (!developmentKeys) return;
  if (Input::GetKeyDown(KeyCode::U)) ShowStack();
  if (Input::GetKeyDown(KeyCode::D)) StackUp(transform().position() + Vector3(0.f, 0.f, 5.f), false, 1);
}

void Stackmanager::OnTriggerStay(Collider& other) {
  if (!stackUpLayer.Contains(other.gameObject().layer)) return;
  if (!(Time::time() - stackUpTimer > stackDt)) return;
  auto* table = other.GetComponent<CleanTowelsTable>();
  if (!table) return;
  currentTable = table;
  // A full stack leaves before the table is asked and before the timer restarts, so pick-up can
  // resume as soon as there is room.
  if (amountCleanTowels + amountDirtyTowels >= limit()) return;
  const Vector3 p = table->GetLastActiveTowel();
  if (p == CleanTowelsTable::kNoTowel) return;
  // The wait of stackDt starts only once a towel was found; an empty table is asked again on the
  // next call.
  stackUpTimer = Time::time();
  StackUp(p, true, 1);
}

}  // namespace lido
