/*
 * Checks that analytics events reach two places: the recorders alive at the time, and a file with
 * one JSON object per line. A scoped data folder gives a test a file of its own to read back. The
 * tests compare both results in order, and cover the choice of folder, the escaping of names and
 * recorders that overlap in time.
 */
#include "engine/platform/analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/data_folder.h"
#include "engine/platform/scoped_data_folder.h"
#include "game/engine_names.h"

namespace lido {
namespace {

// Returns the lines without their line ends. A file that cannot be opened gives an empty list, so
// a missing file fails the comparison and needs no check of its own.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Analytics, RecordsAndAppendsEveryEvent) {
  ScopedDataFolder folder;
  AnalyticsRecorder recorder;

  Analytics::GameStarted();
  Analytics::CustomEvent("TableCapacityUpgrade: 12");
  Analytics::GameFinished(true, 0, "TutorialStep:7-Finished");
  // Repeats the second event word for word: neither the recorder nor the file may merge the two.
  Analytics::CustomEvent("TableCapacityUpgrade: 12");

  ASSERT_EQ(recorder.events().size(), 4u);
  EXPECT_EQ(recorder.events()[0].kind, AnalyticsEvent::Kind::GameStarted);
  EXPECT_EQ(recorder.events()[2], (AnalyticsEvent{.kind = AnalyticsEvent::Kind::GameFinished,
                                                  .levelComplete = true,
                                                  .levelLabel = "TutorialStep:7-Finished"}));
  EXPECT_EQ(recorder.Count("TableCapacityUpgrade: 12"), 2);
  EXPECT_EQ(Lines(folder.File("analytics.jsonl")),
            (std::vector<std::string>{
                R"({"event":"game_started"})",
                R"({"event":"custom","name":"TableCapacityUpgrade: 12"})",
                R"({"event":"game_finished","levelComplete":true,"score":0,"level":"TutorialStep:7-Finished"})",
                R"({"event":"custom","name":"TableCapacityUpgrade: 12"})",
            }));
}

// Analytics tell of past runs, as the log does: they go with it to the state folder.
TEST(Analytics, AppendsToTheStateFolder) {
  ScopedDataFolder folder;
  ASSERT_TRUE(DataFolder::SetState(folder.File("state")));

  Analytics::CustomEvent("ZoneUnlocked");

  EXPECT_EQ(Lines(folder.File("state/analytics.jsonl")),
            std::vector<std::string>{R"({"event":"custom","name":"ZoneUnlocked"})"});
  EXPECT_FALSE(std::filesystem::exists(folder.File("analytics.jsonl")));
}

TEST(Analytics, EscapesNamesInTheFile) {
  // The byte 0xff cannot occur in UTF-8 and comes out as the replacement character, EF BF BD. The
  // line break is written as a backslash and an n, which keeps the event on one line of the file.
  const AnalyticsEvent event{.kind = AnalyticsEvent::Kind::Custom, .name = "say \"hi\"\n\xff"};
  EXPECT_EQ(Analytics::ToJsonLine(event), "{\"event\":\"custom\",\"name\":\"say \\\"hi\\\"\\n\xEF\xBF\xBD\"}");
}

TEST(Analytics, ARecorderSeesOnlyWhatHappensWhileItLives) {
  Analytics::CustomEvent("before");
  AnalyticsRecorder recorder;
  {
    // Recorders may overlap: an event sent while both live goes to both, and once the inner one is
    // gone the outer one goes on listening.
    AnalyticsRecorder inner;
    Analytics::CustomEvent("both");
    EXPECT_EQ(inner.CustomNames(), std::vector<std::string>{"both"});
  }
  Analytics::CustomEvent("after");
  EXPECT_EQ(recorder.CustomNames(), (std::vector<std::string>{"both", "after"}));
}

}  // namespace
}  // namespace lido
