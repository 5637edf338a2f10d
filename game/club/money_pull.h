#pragma once

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace lido {

// The pull shared by the collector and the magnet: the step starts at one frame's time × 20
// and grows by 1 % a frame until the piece is within √0.1 of the puller.
struct MoneyPull {
  static constexpr float kArrivedSqr = 0.1f;
  static constexpr float kGrowth = 1.01f;

  float speed = Time::deltaTime() * 20.f;

  static bool Arrived(const GameObject& piece, const Transform& puller) {
    return (piece.transform().position() - puller.position()).sqrMagnitude() <= kArrivedSqr;
  }
  void Step(GameObject& piece, const Transform& puller) {
    piece.transform().SetPosition(Vector3::MoveTowards(piece.transform().position(), puller.position(), speed));
    speed *= kGrowth;
  }
};

}  // namespace lido
