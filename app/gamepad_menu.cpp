/*
 * Lets a pad drive menus made for fingers: Apply gathers the rows on show, keeps the focus on one
 * of them, then turns the frame's actions into focus moves and taps at screen points. The rows are
 * raw pointers gathered afresh each frame that a pad is in use, while the focus lasts between
 * frames in a Ref, along with the scale its row had before it grew. Dropping the focus puts that
 * scale back.
 */
#include "app/gamepad_menu.h"

#include <algorithm>
#include <limits>

#include "engine/platform/input_mapper.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "game/engine_names.h"
#include "game/level/club_scene.h"
#include "game/presentation/config_button.h"
#include "game/presentation/settings_panel.h"
#include "game/progression/upgrade_ui.h"

namespace lido {

namespace {

constexpr float kFocusGrowth = 1.12f;

Vector2 ScreenCentre(const RectTransform& rect) { return rect.LocalToScreen(rect.rect().center()); }

// An object under a hidden parent counts as hidden too, and so does null.
bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }

}  // namespace

GamepadMenu::GamepadMenu(Engine& engine, const ClubScene& club, InputMapper& input)
    : engine_(engine), club_(club), input_(input) {}

// Gives the focused row its own scale back, so the menu has to go before the engine's objects do;
// RunGameWindow declares it after the engine and the club, which gives that order.
GamepadMenu::~GamepadMenu() { SetFocus(nullptr); }

void GamepadMenu::FindChoices() {
  std::vector<Selectable*>& choices = choices_;
  choices.clear();
  auto add = [&](Selectable* s) {
    if (s && Shown(&s->gameObject())) choices.push_back(s);
  };
  // The settings page lies over everything else while it is open.
  if (SettingsPanel* page = club_.pages.settingsPanel; page && page->isOpen()) {
    for (const Ref<Button>& row : page->buttons) add(row.get());
    return;
  }
  // The shop is open while its panel is shown.
  for (UpgradeUI* shop : engine_.FindObjectsOfType<UpgradeUI>()) {
    for (Button* row : shop->upgradeButtons) add(row);
    for (Button* row : shop->helperButtons) add(row);
    for (Image* tab : shop->header) {
      if (tab) add(tab->gameObject().GetComponent<Button>());
    }
  }
  // These rows are offered only when the shop gave none, so the d-pad cannot wander between the
  // two menus.
  if (choices.empty() && club_.pages.configBtn && club_.pages.configBtn->isOpen()) {
    if (club_.pages.soundButton) add(club_.pages.soundButton->GetComponent<Button>());
    add(club_.pages.vibrationToggle);
    if (club_.pages.moreSettingsButton) add(club_.pages.moreSettingsButton->GetComponent<Button>());
  }
}

// Restores the old row before recording the new one's scale, as focusScale_ holds one scale at a
// time. Focusing the same row again returns early; otherwise the growth would pile up, to 1.12 and
// then 1.2544 times the row's size.
void GamepadMenu::SetFocus(Selectable* next) {
  if (focus_.get() == next) return;
  if (Selectable* old = focus_.get()) old->gameObject().transform().localScale = focusScale_;
  focus_ = Ref<Selectable>(next);
  if (next) {
    Vector3& scale = next->gameObject().transform().localScale;
    focusScale_ = scale;
    scale = scale * kFocusGrowth;
  }
}

void GamepadMenu::Move(Gamepads::Action direction, const std::vector<Selectable*>& choices) {
  const RectTransform* from = focus_ ? focus_->gameObject().GetComponent<RectTransform>() : nullptr;
  if (!from) return;
  Vector2 way;
  if (direction == Gamepads::Action::Up) way = {0.f, 1.f};
  if (direction == Gamepads::Action::Down) way = {0.f, -1.f};
  if (direction == Gamepads::Action::Left) way = {-1.f, 0.f};
  if (direction == Gamepads::Action::Right) way = {1.f, 0.f};
  const Vector2 start = ScreenCentre(*from);
  // The nearest choice that lies that way, sideways distance counting double.
  Selectable* best = nullptr;
  float bestCost = std::numeric_limits<float>::max();
  // Going down from (100, 100), a row at (100, 40) lies 60 along and 0 across and costs 60; one at
  // (130, 60) lies 40 along and 30 across and costs 100, so the row straight below wins. On equal
  // costs the earlier choice stays.
  for (Selectable* choice : choices) {
    const RectTransform* rect = choice->gameObject().GetComponent<RectTransform>();
    if (!rect || choice == focus_.get()) continue;
    const Vector2 d = ScreenCentre(*rect) - start;
    const float along = Vector2::Dot(d, way);
    // Rows behind the focus, or no more than a pixel ahead of it, are not candidates; with none
    // left the focus stays where it is.
    if (along <= 1.f) continue;
    const float across = std::abs(Vector2::Dot(d, {way.y, -way.x}));
    const float cost = along + 2.f * across;
    if (cost < bestCost) {
      bestCost = cost;
      best = choice;
    }
  }
  if (best) SetFocus(best);
}

void GamepadMenu::TapOn(const RectTransform& target) { input_.Tap(ScreenCentre(target)); }

void GamepadMenu::PressSettings() {
  ConfigButton* config = club_.pages.configBtn;
  if (!config || !Shown(&config->gameObject())) return;
  if (const RectTransform* rect = config->gameObject().GetComponent<RectTransform>()) TapOn(*rect);
}

void GamepadMenu::Apply(const std::vector<Gamepads::Action>& actions, bool padInUse) {
  if (!padInUse) {
    // Looking for the menus walks every component: not for a pad that is not there.
    SetFocus(nullptr);
    return;
  }
  FindChoices();
  const std::vector<Selectable*>& choices = choices_;
  // The list holds no nulls, so having no focus also ends up here, as does a focused row that has
  // since been hidden.
  if (std::find(choices.begin(), choices.end(), focus_.get()) == choices.end()) {
    // A menu that opens puts the focus on its first row; one that closes drops it.
    SetFocus(choices.empty() ? nullptr : choices.front());
  }
  // The actions share one list of rows, but Move changes the focus at once: Down and then Confirm
  // in the same frame taps the row just reached.
  for (Gamepads::Action action : actions) {
    switch (action) {
      case Gamepads::Action::Confirm:
        if (Selectable* focused = focus_.get()) {
          if (const RectTransform* rect = focused->gameObject().GetComponent<RectTransform>()) TapOn(*rect);
        } else if (GameObject* tap = club_.pages.tapToPlay; Shown(tap)) {
          if (const RectTransform* rect = tap->GetComponent<RectTransform>()) TapOn(*rect);
        }
        break;
      case Gamepads::Action::Settings: PressSettings(); break;
      // Only the uppermost of the two settings menus closes per press. With just the shop open,
      // Back does nothing here.
      case Gamepads::Action::Back:
        if (SettingsPanel* page = club_.pages.settingsPanel; page && page->isOpen()) {
          page->Close();
        } else if (club_.pages.configBtn && club_.pages.configBtn->isOpen()) {
          PressSettings();
        }
        break;
      default: Move(action, choices); break;
    }
  }
}

}  // namespace lido
