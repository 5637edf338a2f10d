/*
 * Redraws the whole page from the player's level each time it is enabled. The place within the
 * group of four sets the fills and the one lit effect, and the number of the group picks the two
 * stage sprites through SetImages. At level 6 the remainder is 1 and the group 2: fill 0 is full,
 * the later ones are empty, effect 1 is on, and sprites 0 and 1 are shown.
 */
#include "game/presentation/level_win_page.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/core/wiring.h"
#include "game/engine_names.h"
#include "game/core/language.h"
#include "game/core/player.h"

namespace lido {

void LevelWinPage::OnEnable() {
  const int level = player ? player->level : 0;
  // The group, rounded up: levels 1 to 4 give 1, level 5 gives ceil(1.25) = 2.
  const int a = std::max(0, static_cast<int>(std::ceil(static_cast<float>(level) * 0.25f)));
  // C++'s % keeps the sign of the dividend, as the track needs.
  const int rem = (level - 1) % 4;
  // Level 0, also used without a player, leaves a remainder of -1: the index is held at 0 and no
  // effect is lit below.
  fillIndex_ = std::max(0, rem);
  const int count = static_cast<int>(fillImages.size());
  auto particle = [&](int i, bool on) {
    if (i >= 0 && i < static_cast<int>(particles.size()) && particles[static_cast<size_t>(i)]) {
      particles[static_cast<size_t>(i)]->SetActive(on);
    }
  };
  // Both loops switch their effects off first, so the one lit afterwards is the only one on from
  // an earlier showing.
  for (int i = fillIndex_; i < count; ++i) {
    if (fillImages[static_cast<size_t>(i)]) fillImages[static_cast<size_t>(i)]->fillAmount = 0.f;
    particle(i, false);
  }
  for (int i = 0; i < fillIndex_ && i < count; ++i) {
    particle(i, false);
    if (fillImages[static_cast<size_t>(i)]) fillImages[static_cast<size_t>(i)]->fillAmount = 1.f;
  }
  if (rem >= 0) particle(fillIndex_, true);
  SetImages(a % 4);
  // The level the player goes on to, its stage lit on the track.
  if (Wired(levelText, *this, "levelText")) levelText->text = FillIn(Tr("On to level {0}"), {std::to_string(level)});
}

// Shows stage i as the next one and i - 1 as the current. Index 0, which every fourth group gives,
// has no stage before it, so the pair wraps: the last sprite is current and the first is next.
void LevelWinPage::SetImages(int i) {
  if (levelImages.empty()) return;
  const int count = static_cast<int>(levelImages.size());
  if (i > 0 && i < count) {
    if (Wired(currentLevelImage, *this, "currentLevelImage"))
      currentLevelImage->sprite = levelImages[static_cast<size_t>(i - 1)];
    if (Wired(nextLevelImage, *this, "nextLevelImage")) nextLevelImage->sprite = levelImages[static_cast<size_t>(i)];
  } else {
    if (Wired(nextLevelImage, *this, "nextLevelImage")) nextLevelImage->sprite = levelImages.front();
    if (Wired(currentLevelImage, *this, "currentLevelImage")) currentLevelImage->sprite = levelImages.back();
  }
}

}  // namespace lido
