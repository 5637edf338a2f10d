#include "game/presentation/fade.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/presentation/ui_motion.h"

namespace lido {

void Fade::Awake() { imgFade = GetComponent<Image>(); }

void Fade::OnEnable() {
  if (!imgFade) return;
  SetOpacity(0.f);
}

// Only the opacity changes: a tinted cover (the loading screen's sea blue) keeps its colour.
void Fade::SetOpacity(float alpha) {
  if (imgFade) imgFade->color.a = alpha;
  for (const Ref<Text>& text : textToFade) {
    if (text) text->color.a = alpha;
  }
}

void Fade::DisableCoro() {
  if (!imgFade) return;
  imgFade->color.a = 1.f;
}

Routine Fade::FadeCoro(bool fadeIn) {
  const WaitForNextFrame waitFrame;
  if (!UiMotion::Allowed()) {
    // A still screen cuts where the fade would go.
    SetOpacity(fadeIn ? 1.f : 0.f);
    if (!fadeIn) gameObject().SetActive(false);
    co_return;
  }
  if (fadeIn) {
    float i = 0.f;
    SetOpacity(i);
    while (true) {
      co_await waitFrame;
      i += speed * Time::deltaTime();
      if (i > 1.f) break;
      SetOpacity(i);
    }
    SetOpacity(1.f);
    co_return;
  }
  float i = 1.f;
  while (true) {
    co_await waitFrame;
    i -= speed * Time::deltaTime();
    if (i < 0.f) break;
    SetOpacity(i);
  }
  SetOpacity(0.f);
  gameObject().SetActive(false);
}

}  // namespace lido
