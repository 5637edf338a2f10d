#include "game/presentation/fade.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"

namespace lido {

void Fade::Awake() { imgFade = GetComponent<Image>(); }

void Fade::OnEnable() {
  if (!imgFade) return;
  SetOpacity(0.f);
}

void Fade::SetOpacity(float alpha) {
  const Color white{1.f, 1.f, 1.f, alpha};
  if (imgFade) imgFade->color = white;
  for (const Ref<Text>& text : textToFade) {
    if (text) text->color = white;
  }
}

void Fade::DisableCoro() {
  if (!imgFade) return;
  imgFade->color = Color::white();
}

Routine Fade::FadeCoro(bool fadeIn) {
  const WaitForNextFrame waitFrame;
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
