#pragma once

#include "engine/core/color.h"
#include "game/engine_names.h"

// The club's art direction in one place: warm sand, a turquoise sea, wood, a few strong
// colours for the furniture, and the interface's ink and paper. Models, prefabs and the
// readability test all take their colours from here.
namespace lido::palette {

// The beach.
inline constexpr Color kSand{0.97f, 0.76f, 0.44f};
inline constexpr Color kSandShade{0.93f, 0.69f, 0.38f};
inline constexpr Color kWetSand{0.84f, 0.6f, 0.36f};
inline constexpr Color kSea{0.1f, 0.74f, 0.76f};
inline constexpr Color kSeaDeep{0.04f, 0.52f, 0.68f};
inline constexpr Color kFoam{0.96f, 0.99f, 1.f};
inline constexpr Color kWood{0.6f, 0.38f, 0.22f};
inline constexpr Color kWoodLight{0.76f, 0.52f, 0.3f};
inline constexpr Color kStone{0.86f, 0.83f, 0.78f};
inline constexpr Color kStoneShade{0.78f, 0.75f, 0.7f};
inline constexpr Color kLeaf{0.2f, 0.66f, 0.32f};
inline constexpr Color kLeafDark{0.12f, 0.5f, 0.26f};

// The furniture's strong colours.
inline constexpr Color kCoral{0.95f, 0.32f, 0.3f};
inline constexpr Color kSun{1.f, 0.78f, 0.12f};
inline constexpr Color kTeal{0.05f, 0.58f, 0.62f};
inline constexpr Color kNavy{0.13f, 0.22f, 0.42f};
inline constexpr Color kWhite{0.98f, 0.98f, 0.96f};
inline constexpr Color kSteel{0.72f, 0.76f, 0.8f};
inline constexpr Color kDarkSteel{0.28f, 0.31f, 0.36f};

// The interface: dark ink on white paper, white on the deep panels.
inline constexpr Color kInk{0.1f, 0.15f, 0.26f, 1.f};
inline constexpr Color kPaper{1.f, 1.f, 1.f, 0.96f};
inline constexpr Color kPanel{0.08f, 0.2f, 0.33f, 0.9f};
inline constexpr Color kButton{0.1f, 0.47f, 0.25f, 1.f};
inline constexpr Color kButtonOff{0.46f, 0.5f, 0.55f, 1.f};
inline constexpr Color kGold{1.f, 0.8f, 0.2f, 1.f};
// Money texts floating over the sand.
inline constexpr Color kMoneyText{0.02f, 0.4f, 0.14f, 1.f};
// Words that say no ("MAX", "Hands full"): a deep red that reads on the white card.
inline constexpr Color kWarningText{0.68f, 0.06f, 0.06f, 1.f};

// The price tag's plate on the sand: a deep blue under white digits.
inline constexpr Color kTagPlate{0.1f, 0.32f, 0.66f};
// A tag not yet for sale ("??"): grey, so it does not look buyable.
inline constexpr Color kTagLocked{0.35f, 0.37f, 0.4f};

// The type scale, in canvas units of the 1080 × 1920 screen.
inline constexpr float kTypeTitle = 150.f;
inline constexpr float kTypeHeading = 76.f;
inline constexpr float kTypeBody = 54.f;
inline constexpr float kTypeSmall = 42.f;

}  // namespace lido::palette
