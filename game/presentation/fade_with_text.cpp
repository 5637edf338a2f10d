/*
 * Each late update sets the card's alpha to `opacity` times the text's: at 0.95 and a half-faded
 * text, 0.475.
 */
#include "game/presentation/fade_with_text.h"

#include "engine/ui/image.h"
#include "game/engine_names.h"
#include "game/presentation/rising_text.h"

namespace lido {

void FadeWithText::LateUpdate() {
  if (text && card) card->color.a = opacity * text->alpha();
}

}  // namespace lido
