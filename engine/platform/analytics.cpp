/*
 * Turns game events into JSON lines in a file and copies in the live recorders. The public calls
 * each fill an event and pass it to Send, which tries the file first and then adds the event to
 * every registered recorder, whatever became of the write. Recorders sign on when constructed and
 * off when destroyed. Their list is shared and has no lock, so events and recorders belong on one
 * thread.
 */
#include "engine/platform/analytics.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"

namespace engine {
namespace {

constexpr const char* kFileName = "analytics.jsonl";

// Built on first use, so a recorder made during static initialisation finds it ready. The pointers
// are not owned.
std::vector<AnalyticsRecorder*>& Recorders() {
  static std::vector<AnalyticsRecorder*> recorders;
  return recorders;
}

void AppendToFile(const std::string& line) {
  if (!DataFolder::IsSet()) return;
  // Opened and closed for each event, so a finished line does not wait in a stream buffer for the
  // next one.
  std::ofstream out(DataFolder::StateFile(kFileName), std::ios::app | std::ios::binary);
  if (!out || !(out << line << '\n')) {
    // Analytics must never disturb play: one line, and the event is dropped.
    static bool reported = false;
    if (!reported) Log::Error("Analytics: cannot append to " + DataFolder::StateFile(kFileName).string());
    reported = true;
  }
}

}  // namespace

void Analytics::Send(const AnalyticsEvent& event) {
  AppendToFile(ToJsonLine(event));
  for (AnalyticsRecorder* recorder : Recorders()) recorder->events_.push_back(event);
}

void Analytics::GameStarted() { Send({.kind = AnalyticsEvent::Kind::GameStarted}); }

void Analytics::GameFinished(bool levelComplete, int score, std::string_view levelLabel) {
  Send({.kind = AnalyticsEvent::Kind::GameFinished,
        .levelComplete = levelComplete,
        .score = score,
        .levelLabel = std::string(levelLabel)});
}

void Analytics::CustomEvent(std::string_view name) {
  Send({.kind = AnalyticsEvent::Kind::Custom, .name = std::string(name)});
}

std::string Analytics::ToJsonLine(const AnalyticsEvent& event) {
  // The ordered type keeps keys as inserted, so "event" comes first in each line.
  nlohmann::ordered_json json;
  switch (event.kind) {
    case AnalyticsEvent::Kind::GameStarted: json["event"] = "game_started"; break;
    case AnalyticsEvent::Kind::GameFinished:
      json["event"] = "game_finished";
      json["levelComplete"] = event.levelComplete;
      json["score"] = event.score;
      json["level"] = event.levelLabel;
      break;
    case AnalyticsEvent::Kind::Custom:
      json["event"] = "custom";
      json["name"] = event.name;
      break;
  }
  // Names come from the game, but replace rather than throw should one hold broken UTF-8.
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

AnalyticsRecorder::AnalyticsRecorder() { Recorders().push_back(this); }

AnalyticsRecorder::~AnalyticsRecorder() {
  // Without this, Send would write through a pointer to a destroyed recorder.
  auto& recorders = Recorders();
  recorders.erase(std::remove(recorders.begin(), recorders.end(), this), recorders.end());
}

int AnalyticsRecorder::Count(std::string_view customName) const {
  return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const AnalyticsEvent& e) {
    // The kind is tested too, since the other kinds also have a name field, left at its default.
    return e.kind == AnalyticsEvent::Kind::Custom && e.name == customName;
  }));
}

std::vector<std::string> AnalyticsRecorder::CustomNames() const {
  std::vector<std::string> names;
  for (const AnalyticsEvent& e : events_) {
    if (e.kind == AnalyticsEvent::Kind::Custom) names.push_back(e.name);
  }
  return names;
}

}  // namespace engine
