#pragma once

#include <string>
#include "game/engine_names.h"

namespace engine {
class Engine;
}  // namespace engine

namespace lido {

class DesktopApp;
struct ClubScene;

// The game as the web page sees it. The page calls two functions of the game (exported only
// in the browser build): lido_visibility(hidden), when the page goes out of sight or comes back
// (the browser stops a hidden page's frames, so the game saves right then rather than at its
// next frame), and lido_state_json(), which tells the page's tests what the game is doing.
// One page plays at a time; it is reachable while it lives.
class WebPage {
 public:
  WebPage(DesktopApp& app, Engine& engine, const ClubScene& club);
  ~WebPage();
  WebPage(const WebPage&) = delete;
  WebPage& operator=(const WebPage&) = delete;

  static WebPage* current() { return current_; }

  void VisibilityChanged(bool hidden);
  // {"frame": n, "playing": bool, "character": [x, z], "money": n, "tutorialStep": n}
  std::string StateJson() const;

 private:
  static inline WebPage* current_ = nullptr;
  DesktopApp& app_;
  Engine& engine_;
  const ClubScene& club_;
};

}  // namespace lido
