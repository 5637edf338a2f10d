/*
 * Turns the game clock into four blend shape weights each frame, keeping no state between frames.
 */
#include "game/models/sea_swell.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/skinned_mesh_renderer.h"
#include "engine/core/time.h"
#include "game/engine_names.h"

namespace lido {

void SeaSwell::Weights(float time, float period, float out[4]) {
  // The floor of 0.1 keeps a zero or negative period from dividing by zero or running time
  // backwards.
  const float phase = Mathf::PI * 2.f * time / std::max(period, 0.1f);
  const float c = std::cos(phase), s = std::sin(phase);
  // A lift of sin(x - phase) = sin(x) cos(phase) - cos(x) sin(phase), with weights of 0..100.
  out[0] = std::max(c, 0.f) * 100.f;
  out[1] = std::max(-c, 0.f) * 100.f;
  // At a quarter of the period s is 1 and c about 0, so out[3] alone is near 100.
  out[2] = std::max(-s, 0.f) * 100.f;
  out[3] = std::max(s, 0.f) * 100.f;
}

void SeaSwell::Update() {
  auto* shore = GetComponent<SkinnedMeshRenderer>();
  if (!shore || shore->blendShapeCount() < 4) return;
  float w[4];
  Weights(static_cast<float>(Time::time()), period, w);
  for (int i = 0; i < 4; ++i) shore->SetBlendShapeWeight(i, w[i]);
}

}  // namespace lido
