/*
 * Runs a scene: it creates objects, wakes and starts their behaviours, calls the hooks of each
 * frame and tears everything down. Register and OnActivated lead to Wake, which gives Awake and
 * then OnEnable, at once or, inside a BuildScope, when the outermost build ends; Start waits for
 * the next RunPendingStarts. The component and behaviour lists hold raw pointers to what the
 * objects own, so teardown writes null into their slots and CompactRegistries closes the gaps
 * later. Destroy only queues, and Frame carries the queue out between LateUpdate and rendering.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "engine/core/log.h"

namespace engine {
namespace {
// Engines alive now, the current one last: a test may build a second world inside a first.
std::vector<Engine*>& LiveEngines() {
  static std::vector<Engine*> engines;
  return engines;
}
// The last of them, read on every Time and Input call.
Engine* gCurrent = nullptr;

// Objects of a subtree, parents before children.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform().children()) CollectSubtree(child->gameObject(), out);
}
}  // namespace

Behaviour* Engine::AsBehaviour(Component* c) { return c->isBehaviour_ ? static_cast<Behaviour*>(c) : nullptr; }

// A hook that throws loses the rest of its own call, not the frame: one error line, and the
// engine goes on with the next behaviour.
template <class Fn>
void Engine::Guarded(Behaviour& b, const char* hook, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(std::string(hook) + " of '" + b.gameObject().name + "' failed: " + e.what());
  } catch (...) {
    Log::Error(std::string(hook) + " of '" + b.gameObject().name + "' failed");
  }
}

// Wakes what a build created only when the outermost build ends.
class Engine::BuildScope {
 public:
  // Scopes nest by counting, so a template that instantiates others still wakes everything in one
  // go.
  explicit BuildScope(Engine& engine) : engine_(engine) { ++engine_.buildDepth_; }
  // The depth is back at zero before the wakes below, so an Awake that instantiates something
  // opens a new outermost scope and gets its objects awake before that call returns.
  ~BuildScope() {
    if (--engine_.buildDepth_ > 0) return;
    // Moved to a local list, because a hook run below may open another scope and fill pendingWake_
    // again during the loop.
    auto pending = std::move(engine_.pendingWake_);
    engine_.pendingWake_.clear();
    // Object by object, then by component: with components 2 and 7 on object 1 and component 5 on
    // object 4, the order is 2, 7, 5. Null slots sort to the front.
    std::stable_sort(pending.begin(), pending.end(), [](const Behaviour* a, const Behaviour* b) {
      if (!a || !b) return b != nullptr;
      if (a->gameObject_->serial_ != b->gameObject_->serial_) return a->gameObject_->serial_ < b->gameObject_->serial_;
      return a->serial_ < b->serial_;
    });
    for (Behaviour* b : pending) {
      // A behaviour queued twice, by Register and by an activation, still gets each hook once, as
      // Wake checks awakened_ and enabledCalled_.
      if (b && b->IsAlive()) engine_.Wake(*b);
    }
  }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

 private:
  Engine& engine_;
};

Engine::Engine() : routines_(time_) {
  LiveEngines().push_back(this);
  gCurrent = this;
}

// Objects go before the modules, so OnDestroy can still reach a module. The engine leaves the live
// list last, so hooks and module shutdowns that ask for the current engine still find one.
Engine::~Engine() {
  shuttingDown_ = true;
  DestroyEverything();
  for (auto& m : modules_) m->Shutdown();
  modules_.clear();
  auto& engines = LiveEngines();
  // Erased by value, not popped, since engines need not end in reverse order; the newest one left
  // becomes current.
  std::erase(engines, this);
  gCurrent = engines.empty() ? nullptr : engines.back();
}

Engine& Engine::Current() {
  if (!gCurrent) {
    Log::Error("the scene was used while no engine is running");
    std::abort();
  }
  return *gCurrent;
}

bool Engine::HasCurrent() { return gCurrent != nullptr; }

GameObject& Engine::CreateObject(const std::string& name, GameObject* parent) {
  if (parent && parent->dying_) {
    // It would be freed with the parent while nothing else knows of it.
    Log::Error("'" + name + "' cannot be created under '" + parent->name +
               "', which is being destroyed; it is made at the root");
    parent = nullptr;
  }
  auto owned = std::make_unique<GameObject>(*this, name);
  GameObject& object = *owned;
  // Objects and components draw from one counter, which never gives a number twice within an
  // engine.
  object.serial_ = nextSerial_++;
  owned_.push_back(std::move(owned));
  objects_.push_back(&object);
  if (parent) {
    object.transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&object.transform_);
    // Under an inactive parent the object starts inactive too, so Register wakes nothing that is
    // added to it.
    object.activeInHierarchy_ = parent->activeInHierarchy_;
  }
  return object;
}

// The component's registry_, isBehaviour_ and owner must be set before this call, as they decide
// which lists it enters. Serials only rise, so appending keeps those lists in creation order.
void Engine::Register(Component& component) {
  component.serial_ = nextSerial_++;
  components_.push_back(&component);
  if (component.registry_ >= 0) {
    const auto index = static_cast<size_t>(component.registry_);
    // Indices are shared by all engines while the table belongs to one, so it grows on demand:
    // index 3 with two lists present makes four.
    if (registries_.size() <= index) registries_.resize(index + 1);
    registries_[index].push_back(&component);
  }
  if (!component.isBehaviour_) return;
  auto* b = static_cast<Behaviour*>(&component);
  behaviours_.push_back(b);
  // Left asleep here; OnActivated wakes it once its object becomes active.
  if (!component.gameObject().activeInHierarchy()) return;
  if (building()) {
    pendingWake_.push_back(b);
  } else {
    Wake(*b);
  }
}

void Engine::Wake(Behaviour& b) {
  if (!b.gameObject().activeInHierarchy()) return;
  if (!b.awakened_) {
    // Set before the call, so Awake runs once even if it throws or leads back here.
    b.awakened_ = true;
    Guarded(b, "Awake", [&] { b.Awake(); });
  }
  // Everything is checked again after Awake, which may have disabled the behaviour, deactivated
  // its object or already brought about the OnEnable.
  if (b.enabled_ && !b.enabledCalled_ && b.gameObject().activeInHierarchy() && b.IsAlive()) EnableBehaviour(b);
}

void Engine::EnableBehaviour(Behaviour& b) {
  b.enabledCalled_ = true;
  // RunHook skips a behaviour whose serial equals the running phase: enabled during phase 8, it is
  // first called in phase 9.
  b.activationSerial_ = phaseSerial_;
  // Queued only while some hook is neither listed nor known to be unused. A behaviour disabled and
  // enabled again between two phases keeps its slots and needs no joining.
  if ((b.listedHooks_ | b.unusedHooks_) != Behaviour::kAllHooks) joining_.push_back(&b);
  Guarded(b, "OnEnable", [&] { b.OnEnable(); });
  // startQueued_ keeps a behaviour that is toggled before its first Start from being queued twice.
  if (!b.started_ && !b.startQueued_) {
    b.startQueued_ = true;
    pendingStart_.push_back(&b);
  }
}

// The hook lists are left alone here; RunHook drops the slot when its phase next meets the
// behaviour.
void Engine::DisableBehaviour(Behaviour& b) {
  b.enabledCalled_ = false;
  Guarded(b, "OnDisable", [&] { b.OnDisable(); });
}

// Activations nest (a hook may activate another object), so they share one list as a stack:
// each call works above what the calls around it hold and gives its part back at the end.
void Engine::OnActivated(GameObject& root) {
  std::vector<GameObject*>& list = activationList_;
  const size_t base = list.size();
  CollectSubtree(root, list);
  // The subtree is thinned in place to the objects that woke.
  size_t woke = base;
  for (size_t i = base; i < list.size(); ++i) {
    GameObject* o = list[i];
    const Transform* p = o->transform_.parent();
    // Parents stand before their children in the list, so the parent's flag is already the new one
    // when it is read.
    const bool parentActive = p ? p->gameObject().activeInHierarchy_ : true;
    const bool now = o->activeSelf_ && parentActive;
    // woke never passes i, so this overwrites no entry that is still to be read.
    if (now && !o->activeInHierarchy_) list[woke++] = o;
    o->activeInHierarchy_ = now;
  }
  list.resize(woke);
  for (size_t w = base; w < woke; ++w) {
    // Read by index each time, because a nested activation inside Wake may grow the shared list
    // and move its storage.
    GameObject* o = list[w];
    // Index loop: a hook may add components to its own object.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Behaviour* b = AsBehaviour(o->components_[i].get());
      if (!b) continue;
      if (building()) {
        pendingWake_.push_back(b);
      } else {
        Wake(*b);
      }
    }
  }
  list.resize(base);
}

void Engine::OnDeactivated(GameObject& root) {
  std::vector<GameObject*>& list = activationList_;
  const size_t base = list.size();
  CollectSubtree(root, list);
  size_t slept = base;
  for (size_t i = base; i < list.size(); ++i) {
    GameObject* o = list[i];
    if (o->activeInHierarchy_) list[slept++] = o;
    // The flags of the whole subtree fall before the first OnDisable runs, so no hook sees it half
    // active.
    o->activeInHierarchy_ = false;
  }
  list.resize(slept);
  for (size_t s = base; s < slept; ++s) {
    GameObject* o = list[s];
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Behaviour* b = AsBehaviour(o->components_[i].get());
      if (!b) continue;
      if (b->enabledCalled_) DisableBehaviour(*b);
      // Comes after OnDisable, so routines started by that hook end too, and covers behaviours
      // that were already disabled.
      b->StopAllRoutines();
    }
  }
  list.resize(base);
}

void Engine::LoadScene(const std::function<void()>& builder) {
  BuildScope scope(*this);
  builder();
}

GameObject* Engine::Instantiate(const Template& objectTemplate, GameObject* parent) {
  if (!objectTemplate) {
    Log::Error("cannot instantiate an empty template");
    return nullptr;
  }
  if (parent && (parent->dying_ || !parent->IsAlive())) {
    Log::Error("cannot instantiate under '" + parent->name + "', which is being destroyed");
    return nullptr;
  }
  // Creation only appends to objects_, so the entries from this index on are what the template
  // built, nested templates included.
  const size_t firstNew = objects_.size();
  GameObject* root = nullptr;
  bool failed = false;
  {
    // The inner block closes the scope before the last return: in an outermost call the new
    // behaviours are awake by then, while inside a larger build they wait for its end.
    BuildScope scope(*this);
    try {
      root = objectTemplate(parent);
    } catch (const std::exception& e) {
      Log::Error(std::string("a template failed: ") + e.what());
      root = nullptr;
      failed = true;
    }
    if (!root) {
      if (objects_.size() == firstNew) {
        Log::Error("a template built no object");
      } else if (!failed) {
        Log::Error("a template returned no root object; what it built is taken back");
      }
      // Take back what the failed template built before anything wakes.
      std::vector<GameObject*> built(objects_.begin() + static_cast<long>(firstNew), objects_.end());
      // These must leave the queue before the scope closes, as its destructor wakes whatever is
      // still in there.
      std::erase_if(pendingWake_, [&](Behaviour* b) {
        return b && std::find(built.begin(), built.end(), b->gameObject_) != built.end();
      });
      std::vector<GameObject*> tops;
      for (GameObject* o : built) {
        const Transform* p = o->transform_.parent();
        // DestroyBatch walks subtrees itself, so it needs only the tops. If A was built under an
        // existing parent and B under A, only A is passed on.
        if (!p || std::find(built.begin(), built.end(), p->gameObject_) == built.end()) tops.push_back(o);
      }
      DestroyBatch(tops);
      return nullptr;
    }
  }
  return root->IsAlive() ? root : nullptr;
}

void Engine::Destroy(GameObject& object) {
  // An object already being torn down goes with its batch.
  if (object.destroyQueued_ || object.dying_ || !object.IsAlive()) return;
  // The object stays valid until the queue is processed; meanwhile the flag hides it from look-ups
  // and turns further calls into no-ops.
  object.destroyQueued_ = true;
  destroyObjects_.push_back(&object);
}

void Engine::Destroy(Component& component) {
  // The transform carries the object's place in the tree and lives as long as the object does.
  if (&component == &component.gameObject().transform()) {
    Log::Error("a transform cannot be destroyed; destroy its object instead");
    return;
  }
  if (component.destroyQueued_ || !component.IsAlive() || component.gameObject().dying_) return;
  component.destroyQueued_ = true;
  destroyComponents_.push_back(&component);
}

// Walks in creation order, so the oldest active match wins.
GameObject* Engine::FindWithTag(const std::string& tag) const {
  for (GameObject* o : objects_) {
    if (o->activeInHierarchy_ && !o->destroyQueued_ && o->tag == tag) return o;
  }
  return nullptr;
}

GameObject* Engine::Find(const std::string& name) const {
  for (GameObject* o : objects_) {
    if (o->activeInHierarchy_ && !o->destroyQueued_ && o->name == name) return o;
  }
  return nullptr;
}

// Before a hook phase, never during one: the phase walks its list by index.
void Engine::JoinHookLists() {
  // Nulls left by destroyed behaviours must go first, as the sort reads serials through the
  // pointers.
  std::erase(joining_, nullptr);
  if (joining_.empty()) return;
  std::sort(joining_.begin(), joining_.end(),
            [](const Behaviour* a, const Behaviour* b) { return a->serial_ < b->serial_; });
  // A behaviour enabled several times since the last phase is queued as often; sorting put the
  // copies side by side, where unique finds them.
  joining_.erase(std::unique(joining_.begin(), joining_.end()), joining_.end());
  JoinHookList(fixedUpdates_, Behaviour::kFixedUpdateHook);
  JoinHookList(updates_, Behaviour::kUpdateHook);
  JoinHookList(lateUpdates_, Behaviour::kLateUpdateHook);
  joining_.clear();
}

// Merges the joining behaviours that need the hook into its list, by creation order.
void Engine::JoinHookList(std::vector<Behaviour*>& list, uint8_t hook) {
  // The merge below reads serials from this list too, so its empty slots go first.
  std::erase(list, nullptr);
  mergeBuffer_.clear();
  auto next = list.begin();
  bool joined = false;
  for (Behaviour* b : joining_) {
    // Already there, never using the hook, or disabled again since.
    if ((b->listedHooks_ | b->unusedHooks_) & hook || !b->enabledCalled_) continue;
    b->listedHooks_ |= hook;
    joined = true;
    while (next != list.end() && (*next)->serial_ < b->serial_) mergeBuffer_.push_back(*next++);
    // Both inputs are sorted by serial, so one pass is enough: a list of 3, 9 joined by 5, 12
    // becomes 3, 5, 9, 12.
    mergeBuffer_.push_back(b);
  }
  if (!joined) return;
  mergeBuffer_.insert(mergeBuffer_.end(), next, list.end());
  // The old storage becomes the buffer of the next merge, which saves an allocation.
  list.swap(mergeBuffer_);
}

// Calls one hook on the behaviours in its list. Slots are only nulled during the walk, never
// erased, so the indices stay right whatever a hook does.
template <class Fn>
void Engine::RunHook(std::vector<Behaviour*>& list, uint8_t hook, const char* name, Fn&& fn) {
  JoinHookLists();
  // Behaviours added during the phase, or enabled in it, take part from the next time it runs.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = list[i];
    if (!b) continue;
    if (!b->enabledCalled_) {
      // Disabled: it leaves the list (the slot goes at the next compaction) until enabled again.
      list[i] = nullptr;
      // With the bit cleared, JoinHookList takes the behaviour in again after its next OnEnable.
      b->listedHooks_ &= static_cast<uint8_t>(~hook);
      registryDirty_ = true;
      continue;
    }
    // Such a behaviour keeps its slot and is merely passed over this time.
    if (!b->started_ || b->activationSerial_ == phaseSerial_) continue;
    Guarded(*b, name, [&] { fn(*b); });
    if (b->unusedHooks_ & hook) {
      // It runs the empty hook: leave it out from now on (the slot goes at the next compaction).
      list[i] = nullptr;
      registryDirty_ = true;
    }
  }
}

void Engine::RunPendingStarts() {
  if (pendingStart_.empty()) return;
  // Swapped with a list kept for it, so that neither loses its room.
  std::vector<Behaviour*>& pending = startsNow_;
  // A Start that enables another behaviour queues it in the emptied pendingStart_, where it waits
  // for the next call instead of growing the list being walked.
  pending.swap(pendingStart_);
  for (Behaviour* b : pending) {
    if (!b) continue;
    // Cleared even if the behaviour is disabled by now, so that enabling it later can queue its
    // Start again.
    b->startQueued_ = false;
    if (!b->enabledCalled_ || b->started_) continue;
    b->started_ = true;
    Guarded(*b, "Start", [&] { b->Start(); });
  }
  pending.clear();
}

void Engine::FixedStep() {
  // Each step has its own serial, so a behaviour enabled in one step can take part in the next,
  // even within the same frame.
  ++phaseSerial_;
  time_.inFixedStep = true;
  RunPendingStarts();
  RunHook(fixedUpdates_, Behaviour::kFixedUpdateHook, "FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
  ForEachModule([&](EngineModule& m) { m.PhysicsStep(time_.fixedDeltaTime); });
  routines_.RunFixed();
  time_.inFixedStep = false;
}

void Engine::Frame(float dt) {
  // NaN, infinite and negative times count as zero, so the clocks never run backwards or break on
  // a bad dt.
  const float raw = std::isfinite(dt) && dt > 0.f ? dt : 0.f;
  time_.unscaledDeltaTime = raw;
  time_.realtimeSinceStartup = realClock ? realClock() : time_.realtimeSinceStartup + raw;
  // With maximumDeltaTime at 0.1 and timeScale at 2, a dt of 0.5 gives a deltaTime of 0.2, while
  // unscaledDeltaTime stays 0.5.
  time_.deltaTime = std::min(raw, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  // A step runs whenever a whole fixed step fits between the fixed clock and the game clock.
  constexpr double slack = 1e-7;
  // With a fixedDeltaTime of 0.02, fixedTime at 0.10 and time at 0.15, steps run for 0.12 and
  // 0.14; the 0.01 left over counts towards a later frame. The slack keeps rounding from delaying
  // a step that just fits.
  while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + slack) {
    time_.fixedTime += time_.fixedDeltaTime;
    FixedStep();
  }

  ++phaseSerial_;
  ForEachModule([](EngineModule& m) { m.BeforeUpdate(); });
  // Starts run ahead of the hook, so a behaviour enabled in an earlier phase gets Start and its
  // first Update in the same frame.
  RunPendingStarts();
  RunHook(updates_, Behaviour::kUpdateHook, "Update", [](Behaviour& b) { b.Update(); });

  routines_.RunFrameWaits(time_.frameCount, time_.time, time_.realtimeSinceStartup);

  ++phaseSerial_;
  RunHook(lateUpdates_, Behaviour::kLateUpdateHook, "LateUpdate", [](Behaviour& b) { b.LateUpdate(); });

  // Done before Render, so modules draw the scene without what was destroyed this frame.
  ProcessDestroys();
  ForEachModule([](EngineModule& m) { m.Render(); });
  routines_.RunEndOfFrame();
  input_.NextFrame();
}

void Engine::ProcessDestroys() {
  // OnDisable and OnDestroy may queue further destroys, so this repeats until both queues stay
  // empty.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    // Components come before objects: DestroyBatch frees an object's components along with it and
    // could not remove their pointers from this local list.
    for (Component* c : components) DestroyComponentNow(*c);
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    DestroyBatch(objects);
  }
  if (registryDirty_) CompactRegistries();
}

void Engine::DestroyComponentNow(Component& component) {
  GameObject& owner = component.gameObject();
  if (Behaviour* b = AsBehaviour(&component)) {
    if (b->enabledCalled_) DisableBehaviour(*b);
    b->StopAllRoutines();
    // A behaviour that never had Awake gets no OnDestroy. Routines are stopped on both sides of
    // the hook, as it may start new ones.
    if (b->awakened_) Guarded(*b, "OnDestroy", [&] { b->OnDestroy(); });
    b->StopAllRoutines();
    for (auto* list : {&behaviours_, &fixedUpdates_, &updates_, &lateUpdates_}) {
      std::replace(list->begin(), list->end(), b, static_cast<Behaviour*>(nullptr));
    }
    for (auto* list : {&pendingStart_, &pendingWake_, &joining_}) {
      std::replace(list->begin(), list->end(), b, static_cast<Behaviour*>(nullptr));
    }
  }
  std::replace(components_.begin(), components_.end(), &component, static_cast<Component*>(nullptr));
  if (component.registry_ >= 0) {
    auto& list = registries_[static_cast<size_t>(component.registry_)];
    std::replace(list.begin(), list.end(), &component, static_cast<Component*>(nullptr));
  }
  registryDirty_ = true;
  // Has to come before the erase below, which frees the component by dropping its owning pointer.
  component.Kill(owner.name);
  auto& list = owner.components_;
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; }),
             list.end());
}

void Engine::DestroyNow(GameObject& object) { DestroyBatch({&object}); }

// Works in stages: all hooks run first, then every list forgets the dying objects, and only then
// is anything killed and freed. Hooks can therefore still reach the other members of the batch.
void Engine::DestroyBatch(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> dying;
  for (GameObject* root : roots) {
    // With a parent and its child both queued, the child is skipped if the parent came first; if
    // the child came first, it was unlinked below and is no longer in the parent's subtree.
    if (root->dying_) continue;
    std::vector<GameObject*> subtree;
    CollectSubtree(*root, subtree);
    // Marked before any hook runs, so that no hook can move a member out or a newcomer in.
    for (GameObject* o : subtree) o->dying_ = true;
    // Gives OnDisable to the enabled behaviours of the whole subtree before the first OnDestroy in
    // it.
    if (root->activeInHierarchy_) OnDeactivated(*root);
    for (GameObject* o : subtree) {
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Behaviour* b = AsBehaviour(o->components_[i].get());
        if (!b) continue;
        if (b->awakened_) Guarded(*b, "OnDestroy", [&] { b->OnDestroy(); });
        b->StopAllRoutines();
      }
    }
    // Only a parent that lives on has to forget the child; a dying one goes away together with its
    // list.
    if (Transform* p = root->transform_.parent_; p && !p->gameObject_->dying_) {
      auto& siblings = p->children_;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), &root->transform_), siblings.end());
      root->transform_.parent_ = nullptr;
    }
    dying.insert(dying.end(), subtree.begin(), subtree.end());
  }
  if (dying.empty()) return;
  auto isDying = [](const Component* c) { return c && c->gameObject_->dying_; };
  for (auto& c : components_)
    if (isDying(c)) c = nullptr;
  for (auto& list : registries_) {
    for (auto& c : list)
      if (isDying(c)) c = nullptr;
  }
  for (auto* list :
       {&behaviours_, &fixedUpdates_, &updates_, &lateUpdates_, &pendingStart_, &pendingWake_, &joining_}) {
    for (auto& b : *list)
      if (isDying(b)) b = nullptr;
  }
  registryDirty_ = true;
  std::erase_if(objects_, [](GameObject* o) { return o->dying_; });
  // Destroys queued during the teardown for what goes now would point at freed memory.
  std::erase_if(destroyObjects_, [](GameObject* o) { return o->dying_; });
  std::erase_if(destroyComponents_, isDying);
  for (GameObject* o : dying) {
    for (auto& c : o->components_) c->Kill(o->name);
    o->transform_.Kill(o->name);
    o->Kill();
  }
  // The objects are freed here, so the pointers in roots must not be used after the call.
  std::erase_if(owned_, [](const std::unique_ptr<GameObject>& o) { return o->dying_; });
}

// Moves entries to new positions, so it must not run while a phase walks these lists by index.
void Engine::CompactRegistries() {
  std::erase(components_, nullptr);
  for (auto& list : registries_) std::erase(list, nullptr);
  for (auto* list : {&behaviours_, &fixedUpdates_, &updates_, &lateUpdates_}) std::erase(*list, nullptr);
  registryDirty_ = false;
}

void Engine::DestroyEverything() {
  // An OnDestroy may create new objects, which survive the pass that made them, so passes go on
  // until none are left.
  while (!objects_.empty()) {
    std::vector<GameObject*> roots;
    for (GameObject* o : objects_) {
      if (!o->transform_.parent_) roots.push_back(o);
    }
    DestroyBatch(roots);
  }
  destroyObjects_.clear();
  destroyComponents_.clear();
  CompactRegistries();
}

void Engine::ApplicationPause(bool paused) {
  // Behaviours added by a hook during the walk lie beyond this count and are not told.
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    if (Behaviour* b = behaviours_[i]; b && b->enabledCalled_)
      Guarded(*b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
  }
}

void Engine::ApplicationQuit() {
  // Counted beforehand as in ApplicationPause; disabled behaviours and empty slots are passed
  // over.
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    if (Behaviour* b = behaviours_[i]; b && b->enabledCalled_)
      Guarded(*b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
  }
}

}  // namespace engine
