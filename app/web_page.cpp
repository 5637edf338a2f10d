/*
 * Lets the web page reach the running game. The exported C functions find the one live WebPage
 * through a static pointer, which the constructor sets and the destructor clears; without a page,
 * a visibility change is ignored and the state is just frame 0. The app, engine and club are held
 * by reference and must outlive the page.
 */
#include "app/web_page.h"

#include <cassert>

#include <nlohmann/json.hpp>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "app/desktop_app.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/engine_names.h"
#include "game/core/game_manager.h"
#include "game/core/player.h"
#include "game/level/club_scene.h"
#include "game/progression/tutorial.h"

namespace lido {

WebPage::WebPage(DesktopApp& app, Engine& engine, const ClubScene& club) : app_(app), engine_(engine), club_(club) {
  assert(!current_ && "one page plays at a time");
  current_ = this;
}

WebPage::~WebPage() { current_ = nullptr; }

void WebPage::VisibilityChanged(bool hidden) { app_.PageHidden(hidden); }

std::string WebPage::StateJson() const {
  nlohmann::json state;
  state["frame"] = engine_.time().frameCount;
  // False both when there is no game manager and when the game is over.
  state["playing"] = club_.gameManager && !club_.gameManager->gameOver();
  if (club_.character) {
    const Vector3 at = club_.character->transform().position();
    // The key is left out when there is no character, while money and tutorialStep fall back to 0.
    state["character"] = {at.x, at.z};
  }
  state["money"] = club_.player ? club_.player->money : 0;
  state["tutorialStep"] = club_.tutorial ? club_.tutorial->currentTutorialStep : 0;
  return state.dump();
}

}  // namespace lido

#ifdef __EMSCRIPTEN__
extern "C" {

EMSCRIPTEN_KEEPALIVE void lido_visibility(int hidden) {
  if (lido::WebPage* page = lido::WebPage::current()) page->VisibilityChanged(hidden != 0);
}

// The text lives until the next call; the page copies it at once.
EMSCRIPTEN_KEEPALIVE const char* lido_state_json() {
  static std::string text;
  const lido::WebPage* page = lido::WebPage::current();
  text = page ? page->StateJson() : std::string("{\"frame\":0}");
  return text.c_str();
}

}  // extern "C"
#endif
