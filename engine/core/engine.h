#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/engine_module.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/render_settings.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace engine {

// The runtime: owns the scene's objects and the modules, and runs the frame loop.
// One engine is current at a time (the one constructed last); behaviours reach it through
// Time, Input and the free functions below.
//
// One frame (Frame(dt)):
//  1. time advances (dt clamped to maximumDeltaTime);
//  2. as many physics steps as the accumulator holds: pending Starts, FixedUpdate, the modules'
//     physics step (with trigger reports), routines waiting for the physics step;
//  3. pending Starts, Update;
//  4. routines waiting for the next frame and elapsed timed waits;
//  5. LateUpdate;
//  6. deferred destroys;
//  7. rendering;
//  8. routines waiting for the end of the frame.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  void Frame(float dt);

  InputState& input() { return input_; }
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  RoutineScheduler& routines() { return routines_; }
  // Fog and the other scene-wide looks; the game sets them, the renderer reads them.
  RenderSettings& renderSettings() { return renderSettings_; }

  // Builds a scene: every object the builder creates exists before the first Awake; then,
  // object by object in creation order, each active behaviour gets Awake and OnEnable.
  void LoadScene(const std::function<void()>& builder);
  // Builds the template's tree under parent and wakes its active behaviours before returning.
  // A template that fails (returns nothing or throws) is refused with a log line.
  GameObject* Instantiate(const Template& objectTemplate, GameObject* parent = nullptr);

  GameObject& CreateObject(const std::string& name, GameObject* parent = nullptr);
  // Takes effect after the frame's update phase.
  void Destroy(GameObject& object);
  void Destroy(Component& component);

  // Behaviours and other components on active objects that are not on their way out, in
  // creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> found;
    FindObjectsOfType(found);
    return found;
  }
  // The same into a list the caller keeps, so that a look-up made every frame allocates nothing.
  template <class T>
  void FindObjectsOfType(std::vector<T*>& found) const {
    found.clear();
    ForEachObjectOfType<T>([&](T& t) {
      found.push_back(&t);
      return true;
    });
  }
  template <class T>
  T* FindObjectOfType() const {
    T* first = nullptr;
    ForEachObjectOfType<T>([&](T& t) {
      first = &t;
      return false;
    });
    return first;
  }
  // Calls fn(T&) for what FindObjectsOfType would list, in the same order, until fn returns
  // false. A component added meanwhile is not visited; one destroyed meanwhile still is, as the
  // destruction only takes effect after the update phase.
  template <class T, class Fn>
  void ForEachObjectOfType(Fn&& fn) const {
    const std::vector<Component*>& candidates = CandidatesFor<T>();
    const size_t count = candidates.size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = candidates[i];
      if (!c || c->destroyQueued_ || c->gameObject().destroyQueued_ || !c->gameObject().activeInHierarchy()) continue;
      T* t;
      if constexpr (IsRegistryOwner<T>()) {
        t = static_cast<T*>(c);
      } else {
        t = ComponentCast<T>(c);
      }
      if (t && !fn(*t)) return;
    }
  }
  GameObject* FindWithTag(const std::string& tag) const;
  GameObject* Find(const std::string& name) const;
  const std::vector<GameObject*>& objects() const { return objects_; }

  template <class M, class... Args>
  M& AddModule(Args&&... args) {
    static_assert(std::is_base_of_v<EngineModule, M>);
    auto owned = std::make_unique<M>(std::forward<Args>(args)...);
    M& module = *owned;
    modules_.push_back(std::move(owned));
    return module;
  }
  template <class M>
  M* GetModule() const {
    for (const auto& m : modules_) {
      if (auto* found = dynamic_cast<M*>(m.get())) return found;
    }
    return nullptr;
  }

  // True while the engine takes its scene down: hooks can skip work that only makes sense in play.
  bool shuttingDown() const { return shuttingDown_; }

  void ApplicationPause(bool paused);
  void ApplicationQuit();

  // Platform settings the game sets; the desktop loop reads them.
  int targetFrameRate = -1;
  int vSyncCount = 1;
  // The player's sound and vibration switches, read through AudioListener and Haptics. They
  // live as long as the game that set them: each engine starts loud and vibrating, and the
  // game's memory of the player's choice switches them at start.
  float audioVolume = 1.f;
  bool hapticsActive = true;
  // The player's reading and comfort choices, set by the game's settings: the size of every
  // label (1 is as laid out), the loudness of the sound effects and of the music under the
  // sound switch (0..1 each), and whether the screen keeps still (no camera swings, pulses or
  // shaking; the game's timing stays as it is).
  float textScale = 1.f;
  float effectsVolume = 1.f;
  float musicVolume = 1.f;
  bool reducedMotion = false;
  // Wall-clock source for realtimeSinceStartup; headless runs leave it empty and real time
  // advances with the frames.
  std::function<double()> realClock;

  bool building() const { return buildDepth_ > 0; }
  uint64_t phaseSerial() const { return phaseSerial_; }

 private:
  // The behaviour lifecycle is the engine's own business: only the scene classes that report
  // attachments, activations and enables call it; the game never does.
  friend class GameObject;
  friend class Transform;
  friend class Behaviour;
  void Register(Component& component);
  void OnActivated(GameObject& root);
  void OnDeactivated(GameObject& root);
  void EnableBehaviour(Behaviour& b);
  void DisableBehaviour(Behaviour& b);

  class BuildScope;
  // Without a dynamic_cast: the component knows whether it was made as a behaviour.
  static Behaviour* AsBehaviour(Component* c);
  void Wake(Behaviour& b);
  void RunPendingStarts();
  template <class Fn>
  void RunHook(std::vector<Behaviour*>& list, uint8_t hook, const char* name, Fn&& fn);
  template <class Fn>
  static void Guarded(Behaviour& b, const char* hook, Fn&& fn);
  // By index over the modules there at the start: a module added meanwhile (a canvas waking
  // inside a trigger adds the event system) joins from the next phase.
  template <class Fn>
  void ForEachModule(Fn&& fn) {
    const size_t count = modules_.size();
    for (size_t i = 0; i < count; ++i) fn(*modules_[i]);
  }
  void JoinHookLists();
  void JoinHookList(std::vector<Behaviour*>& list, uint8_t hook);
  void FixedStep();
  void ProcessDestroys();
  void DestroyNow(GameObject& object);
  void DestroyBatch(const std::vector<GameObject*>& roots);
  void DestroyComponentNow(Component& component);
  void CompactRegistries();
  // Where a look-up for T searches: its type's own list, or every component.
  template <class T>
  const std::vector<Component*>& CandidatesFor() const {
    if constexpr (KeptInRegistry<T>) {
      static const std::vector<Component*> none;
      const auto index = static_cast<size_t>(RegistryIndex<typename T::Registry>());
      return index < registries_.size() ? registries_[index] : none;
    } else {
      return components_;
    }
  }
  void DestroyEverything();

  InputState input_;
  TimeState time_;
  RoutineScheduler routines_;
  RenderSettings renderSettings_;
  std::vector<std::unique_ptr<EngineModule>> modules_;
  std::vector<std::unique_ptr<GameObject>> owned_;
  std::vector<GameObject*> objects_;    // creation order
  std::vector<Component*> components_;  // creation order, null once destroyed
  std::vector<Behaviour*> behaviours_;  // creation order, null once destroyed
  // For each registered type, its components in creation order, null once destroyed.
  std::vector<std::vector<Component*>> registries_;
  // Those enabled that may still use FixedUpdate, Update, LateUpdate: the same order, thinned
  // out as behaviours turn out not to override a hook. A disabled behaviour leaves them when a
  // phase meets it and joins again when enabled: most of a game's behaviours may sleep on pooled or
  // unbought objects, and a frame would otherwise visit each of them three times.
  std::vector<Behaviour*> fixedUpdates_;
  std::vector<Behaviour*> updates_;
  std::vector<Behaviour*> lateUpdates_;
  // Enabled and missing from some of those lists, waiting to join before the next hook phase.
  std::vector<Behaviour*> joining_;
  std::vector<Behaviour*> mergeBuffer_;
  std::vector<Behaviour*> pendingWake_;
  std::vector<Behaviour*> pendingStart_;
  std::vector<Behaviour*> startsNow_;        // the starts being run
  std::vector<GameObject*> activationList_;  // objects being activated or deactivated
  std::vector<GameObject*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  int buildDepth_ = 0;
  uint64_t nextSerial_ = 1;
  uint64_t phaseSerial_ = 1;
  bool registryDirty_ = false;
  bool shuttingDown_ = false;
};

// The scene operations in the words the game uses.
inline GameObject* Instantiate(const Template& t, GameObject* parent = nullptr) {
  return Engine::Current().Instantiate(t, parent);
}
inline GameObject* Instantiate(const Template& t, Transform* parent) {
  return Engine::Current().Instantiate(t, parent ? &parent->gameObject() : nullptr);
}
inline void Destroy(GameObject& object) { Engine::Current().Destroy(object); }
inline void Destroy(Component& component) { Engine::Current().Destroy(component); }
template <class T>
std::vector<T*> FindObjectsOfType() {
  return Engine::Current().FindObjectsOfType<T>();
}
template <class T>
T* FindObjectOfType() {
  return Engine::Current().FindObjectOfType<T>();
}
inline GameObject* FindWithTag(const std::string& tag) { return Engine::Current().FindWithTag(tag); }

}  // namespace engine
