#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/engine_names.h"

namespace lido::test {

// A headless world for tests: an engine with a fixed 1/60 s clock, a log capture, and helpers
// to build a scene, step frames and drive the input.
class HeadlessWorld {
 public:
  static constexpr float kFrame = 1.f / 60.f;

  HeadlessWorld() { engine_ = std::make_unique<Engine>(); }
  ~HeadlessWorld() { engine_.reset(); }

  Engine& engine() { return *engine_; }
  InputState& input() { return engine_->input(); }
  const LogCapture& log() const { return log_; }
  LogCapture& log() { return log_; }

  // Builds the scene in one go: objects first, then Awake and OnEnable in creation order.
  void Build(const std::function<void()>& builder) { engine_->LoadScene(builder); }

  void Step(int frames = 1, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) engine_->Frame(dt);
  }
  // Steps until the condition holds or the frame budget runs out; true if it held.
  bool StepUntil(const std::function<bool()>& condition, int maxFrames, float dt = kFrame) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      engine_->Frame(dt);
    }
    return condition();
  }
  void StepSeconds(float seconds, float dt = kFrame) {
    const double end = engine_->time().time + seconds;
    while (engine_->time().time + 1e-9 < end) engine_->Frame(dt);
  }

  GameObject& Object(const std::string& name, GameObject* parent = nullptr) {
    return engine_->CreateObject(name, parent);
  }
  // Builds a template's tree and wakes it, as the game does during play.
  GameObject* Spawn(const Template& objectTemplate, GameObject* parent = nullptr) {
    return engine_->Instantiate(objectTemplate, parent);
  }
  int frame() const { return static_cast<int>(engine_->time().frameCount); }
  double time() const { return engine_->time().time; }

 private:
  LogCapture log_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace lido::test
