/*
 * Runs one showing of a text from enable to switch-off. OnEnable resets what the last showing
 * changed, since pooled texts are reused, and Setup picks the words. Update then moves the text
 * until `timer` reaches riseDuration, and after that lowers its alpha until it reaches zero and
 * shownObject goes off.
 */
#include "game/presentation/rising_text.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"

namespace lido {

void RisingText::Awake() {
  if (!text) text = GetComponent<Text>();
  startPosition = transform().localPosition;
}

void RisingText::OnEnable() {
  Transform& t = transform();
  t.SetLocalEulerAngles({0.f, 0.f, 0.f});
  alpha_ = 1.f;
  timer = 0.f;
  t.localPosition = startPosition;
  if (text) {
    text->fontSize = 0.f;
    text->color = Color{color.r, color.g, color.b, 1.f};
  }
  Setup();
}

void RisingText::Setup() {
  std::string shown;
  // Negative points already print their own sign, so only the last branch adds a "+".
  if (minus) {
    shown = std::to_string(points);
  } else if (words) {
    if (wordsList.empty()) wordsList.push_back("Amazing");
    shown = wordsList[static_cast<size_t>(Random::Range(0, static_cast<int>(wordsList.size())))];
  } else {
    shown = "+" + std::to_string(points);
  }
  if (text) text->text = shown;
  // Alpha lost per second: a duration of 2 gives 0.5, a fade of two seconds that begins after the
  // rise.
  life_loss = 1.f / duration;
  crds_delta = {0.f, rise_speed, 0.f};
}

void RisingText::Update() {
  Transform& t = transform();
  // The rise clock advances by the physics step each frame, not by the frame time.
  const float step = Time::fixedDeltaTime();
  timer += step;
  if (timer < riseDuration) {
    t.localPosition += t.localRotation * (crds_delta * step);
    if (noise) {
      const float now = Time::time();
      // PingPong runs between 0 and 60, so the tilt swings from -30 to 30 degrees; `sideways` is
      // centred the same way, -0.5 to 0.5 for a noiseMovement of 1.
      const float tilt = Mathf::PingPong(now * noiseFactor, 60.f) - 30.f;
      t.SetLocalEulerAngles({0.f, 0.f, tilt});
      const float sideways = noiseMovement / 2.f - Mathf::PingPong(now * noiseMoveFactor, noiseMovement);
      t.localPosition += t.localRotation * Vector3::right() * sideways;
    }
    t.localPosition.z = 0.f;
  } else {
    alpha_ -= Time::deltaTime() * std::abs(life_loss);
    if (text) text->color = Color{color.r, color.g, color.b, alpha_};
  }
  // Grows per frame, not per second: from 0 by 4, the default 40 is reached in 10 frames.
  if (text && text->fontSize < static_cast<float>(MaxFontsize)) text->fontSize += scaleSpeed;
  if (alpha_ <= 0.f) shownObject().SetActive(false);
}

}  // namespace lido
