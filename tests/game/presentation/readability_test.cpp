#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/engine_names.h"
#include "game/club/unlockable_object.h"
#include "game/level/club_scene.h"
#include "game/models/club_palette.h"
#include "game/presentation/rising_text.h"
#include "game/progression/upgrade_button.h"
#include "tests/support/beach_club.h"

namespace lido {
namespace {

// The contrast ratio of two colours, as the web's accessibility guidelines define it.
double Luminance(Color c) {
  auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  auto clamp = [](float v) { return std::min(1.f, std::max(0.f, v)); };
  return 0.2126 * linear(clamp(c.r)) + 0.7152 * linear(clamp(c.g)) + 0.0722 * linear(clamp(c.b));
}

double Contrast(Color a, Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color Over(Color top, Color below) {
  const float a = top.a;
  return {top.r * a + below.r * (1.f - a), top.g * a + below.g * (1.f - a), top.b * a + below.b * (1.f - a), 1.f};
}

Color Times(Color c, float k) { return {std::min(1.f, c.r * k), std::min(1.f, c.g * k), std::min(1.f, c.b * k), 1.f}; }

std::string PathOf(const GameObject& object) {
  std::string path = object.name;
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
  return path;
}

// Everything the club can show behind an interface element or a floating text, in sun and in
// shade.
std::vector<Color> WorldBehind(bool withSea = true) {
  std::vector<Color> world;
  for (Color c : {palette::kSand, palette::kSandShade, palette::kWetSand, palette::kWood, palette::kWoodLight,
                  palette::kStone, palette::kWhite, palette::kTeal, palette::kCoral, palette::kLeaf}) {
    for (float light : {0.8f, 1.f, 1.1f}) world.push_back(Times(c, light));
  }
  if (!withSea) return world;
  for (Color c : {palette::kSea, palette::kSeaDeep, palette::kFoam}) {
    for (float light : {0.8f, 1.f, 1.1f}) world.push_back(Times(c, light));
  }
  return world;
}

bool InTheWorld(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (const Canvas* canvas = t->gameObject().GetComponent<Canvas>())
      return canvas->renderMode == Canvas::RenderMode::WorldSpace;
  }
  return false;
}

bool OnPriceTag(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (t->gameObject().GetComponent<UnlockableObject>()) return true;
  }
  return false;
}

TEST(Readability, EveryTextThePlayerSeesStandsOutFromWhatIsBehindIt) {
  ScopedDataFolder folder;
  Engine engine;
  BuildClubScene(engine, test::BeachClub());
  for (int i = 0; i < 10; ++i) engine.Frame(1.f / 60.f);
  const std::vector<Color> world = WorldBehind();
  const std::vector<Color> beach = WorldBehind(false);
  int checked = 0;
  for (const GameObject* object : engine.objects()) {
    const Text* text = object ? object->GetComponent<Text>() : nullptr;
    if (!text) continue;
    Color ink = text->color;
    if (const auto* rising = object->GetComponent<RisingText>()) ink = rising->color;
    ink.a = 1.f;
    // The images under the words, nearest first; a control's image in both of its looks.
    std::vector<const Image*> under;
    for (const Transform* t = &object->transform(); t; t = t->parent()) {
      if (const Image* image = t->gameObject().GetComponent<Image>(); image && image->color.a > 0.f)
        under.push_back(image);
    }
    // Words hanging over the beach have the sand and its furniture behind them, the screen's
    // words anything the camera shows; a price tag's digits lie on its plate, blue while for
    // sale and grey while not.
    std::vector<Color> behind = InTheWorld(*object) ? beach : world;
    if (OnPriceTag(*object)) {
      behind.clear();
      for (Color plate : {palette::kTagPlate, palette::kTagLocked}) {
        for (float light : {0.8f, 1.f, 1.1f}) behind.push_back(Times(plate, light));
      }
    }
    // A shop row is seen both when it can be bought and when it cannot; other controls as they are.
    const bool shopRow = [&] {
      for (const Transform* t = &object->transform(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<UpgradeButton>()) return true;
      }
      return false;
    }();
    for (bool disabled : {false, true}) {
      if (disabled && !shopRow) continue;
      for (Color back : behind) {
        Color shown = back;
        for (auto it = under.rbegin(); it != under.rend(); ++it) {
          Color c = (*it)->drawnColor();
          const bool control = (*it)->gameObject().GetComponent<Selectable>() != nullptr;
          if (disabled && control) {
            c = (*it)->color;
            const Color off = (*it)->gameObject().GetComponent<Selectable>()->colors.disabledColor;
            c = {c.r * off.r, c.g * off.g, c.b * off.b, c.a * off.a};
          }
          shown = Over(c, shown);
        }
        const double ratio = Contrast(ink, shown);
        EXPECT_GE(ratio, 4.5) << PathOf(*object) << " \"" << text->text << "\"" << (disabled ? " (disabled)" : "")
                              << " over " << shown.r << "," << shown.g << "," << shown.b;
        ++checked;
        if (ratio < 4.5) break;
      }
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace lido
