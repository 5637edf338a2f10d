#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnalyticsEvent {
  enum class Kind { GameStarted, GameFinished, Custom };
  Kind kind = Kind::Custom;
  // The custom event's name.
  std::string name;
  // Game finished: whether the level was completed, the score and the level label.
  bool levelComplete = false;
  int score = 0;
  std::string levelLabel;

  bool operator==(const AnalyticsEvent&) const = default;
};

// The analytics SDK as the game sees it. Every event is appended as one JSON line to
// analytics.jsonl in the state folder (when one is chosen) and handed to the live recorders.
class Analytics {
 public:
  static void GameStarted();
  static void GameFinished(bool levelComplete, int score, std::string_view levelLabel);
  static void CustomEvent(std::string_view name);

  // The JSON line written for an event (without the newline).
  static std::string ToJsonLine(const AnalyticsEvent& event);

 private:
  static void Send(const AnalyticsEvent& event);
};

// While alive, records every analytics event, for tests.
class AnalyticsRecorder {
 public:
  AnalyticsRecorder();
  ~AnalyticsRecorder();
  AnalyticsRecorder(const AnalyticsRecorder&) = delete;
  AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

  const std::vector<AnalyticsEvent>& events() const { return events_; }
  // Custom events of that exact name.
  int Count(std::string_view customName) const;
  // The names of the custom events, in order.
  std::vector<std::string> CustomNames() const;
  void Clear() { events_.clear(); }

 private:
  friend class Analytics;
  std::vector<AnalyticsEvent> events_;
};

}  // namespace engine
