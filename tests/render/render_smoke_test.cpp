// Opens the viewer on the level's club with everything bought, and the game itself on the real level with the autoplay
// player, for some frames under a (virtual) display, writes screenshots and checks that a beach
// was drawn and the HUD's money counter with it, on desktop OpenGL and on OpenGL ES. Runs when LIDO_RENDER_SMOKE is set
// (ctest -L render does that) and a display or xvfb-run exists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "tests/support/beach_club.h"

namespace {

#ifdef LIDO_HAS_DESKTOP
bool HaveXvfbRun() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// How many distinct colours (quantised) a region holds, and how much of it is near one colour.
int DistinctColours(const Picture& p, int x0, int y0, int x1, int y1) {
  std::set<int> colours;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const unsigned char* c = p.at(x, y);
      colours.insert((c[0] / 16) << 8 | (c[1] / 16) << 4 | (c[2] / 16));
    }
  }
  return static_cast<int>(colours.size());
}

Picture Load(const std::filesystem::path& file) {
  Picture p;
  int channels = 0;
  unsigned char* data = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 3);
  if (!data) return p;
  p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
  stbi_image_free(data);
  return p;
}

// Pixels of a region that pass a test on their colour.
template <typename Test>
int Count(const Picture& p, int x0, int y0, int x1, int y1, Test test) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += test(p.at(x, y)) ? 1 : 0;
  }
  return n;
}

// The money counter at the top centre: the green note and white digits on the panel.
void ExpectMoneyCounter(const Picture& p) {
  const int cx = p.width / 2;
  EXPECT_GT(
      Count(p, cx - 105, 25, cx + 105, 85, [](const unsigned char* c) { return c[1] > c[0] + 40 && c[1] > c[2] + 40; }),
      300)
      << "the note";
  EXPECT_GT(Count(p, cx - 105, 25, cx + 105, 85,
                  [](const unsigned char* c) { return c[0] > 230 && c[1] > 230 && c[2] > 230; }),
            60)
      << "the digits";
}

// Which OpenGL the window asked for: desktop 3.3 core, ES 3.0 with --gles, or ES because the
// driver offers no 3.3 core (Mesa told to stop at 3.0).
enum class ContextKind { Desktop, Gles, GlesFallback };

struct GameRun {
  Picture picture;
  std::string log;  // the game's log.txt
};

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

GameRun RunGame(ContextKind kind, const std::string& name) {
  const bool display = std::getenv("DISPLAY") != nullptr;
  const std::filesystem::path game = std::filesystem::path(LIDO_BINARY_DIR) / "lido";
  EXPECT_TRUE(std::filesystem::exists(game));
  const std::filesystem::path data = std::filesystem::path(LIDO_BINARY_DIR) / name;
  const std::filesystem::path shot = std::filesystem::path(LIDO_BINARY_DIR) / (name + ".png");
  std::filesystem::remove_all(data);
  std::filesystem::remove(shot);
  const std::string level = lido::test::BeachClubFile().string();
  std::string run = game.string() + " --bot --level " + level + " --data-dir " + data.string() +
                    " --window 540x960 --screenshot " + shot.string() + " --after-frames 240";
  if (kind == ContextKind::Gles) run += " --gles";
  if (kind == ContextKind::GlesFallback) run = "env MESA_GL_VERSION_OVERRIDE=3.0 " + run;
  const std::string command = (display ? run : "xvfb-run -a -s '-screen 0 1280x1400x24' " + run) + " >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return {Load(shot), ReadFile(data / "log.txt")};
}

void ExpectTheClubTheMoneyCounterAndTheSettingsButton(const Picture& p) {
  ASSERT_EQ(p.width, 540);
  ASSERT_EQ(p.height, 960);
  EXPECT_GT(DistinctColours(p, 0, 0, p.width, p.height), 50) << "a blank picture";
  // The character stands in the middle of the view: something other than sand is drawn there.
  const int x0 = p.width / 2 - 40, y0 = p.height / 2 - 60;
  EXPECT_GT(DistinctColours(p, x0, y0, x0 + 80, y0 + 120), 12) << "the character";
  ExpectMoneyCounter(p);
  // The settings button at the top left is the blue gear badge, not a plain white square.
  const int blue = Count(p, 18, 18, 92, 92, [](const unsigned char* c) { return c[2] > c[0] + 60; });
  const int white =
      Count(p, 18, 18, 92, 92, [](const unsigned char* c) { return c[0] > 240 && c[1] > 240 && c[2] > 240; });
  EXPECT_GT(blue, 1500) << "the gear's badge";
  EXPECT_LT(white, 74 * 74 / 2) << "a white square stands in for the gear";
}

// Pixels whose colour differs by more than a rounding step between two pictures of one size.
int DifferentPixels(const Picture& a, const Picture& b) {
  int n = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const unsigned char* ca = a.at(x, y);
      const unsigned char* cb = b.at(x, y);
      n += std::abs(ca[0] - cb[0]) + std::abs(ca[1] - cb[1]) + std::abs(ca[2] - cb[2]) > 24 ? 1 : 0;
    }
  }
  return n;
}

bool RenderSmokeWanted() {
  return std::getenv("LIDO_RENDER_SMOKE") && (std::getenv("DISPLAY") != nullptr || HaveXvfbRun());
}

TEST(RenderSmoke, TheGameDrawsTheClubTheMoneyCounterAndTheSettingsButton) {
  if (!RenderSmokeWanted()) GTEST_SKIP() << "run with ctest -L render, under a display or xvfb-run";
  const GameRun run = RunGame(ContextKind::Desktop, "render_smoke_game");
  EXPECT_THAT(run.log, testing::HasSubstr("Core Profile"));
  ExpectTheClubTheMoneyCounterAndTheSettingsButton(run.picture);
}

// OpenGL ES draws the same picture as desktop OpenGL, asked for or as the fallback.
TEST(RenderSmoke, OpenGlEsDrawsTheSamePicture) {
  if (!RenderSmokeWanted()) GTEST_SKIP() << "run with ctest -L render, under a display or xvfb-run";
  const GameRun desktop = RunGame(ContextKind::Desktop, "render_smoke_desktop");
  for (ContextKind kind : {ContextKind::Gles, ContextKind::GlesFallback}) {
    const bool fallback = kind == ContextKind::GlesFallback;
    SCOPED_TRACE(fallback ? "fallback" : "--gles");
    const GameRun es = RunGame(kind, fallback ? "render_smoke_fallback" : "render_smoke_gles");
    EXPECT_THAT(es.log, testing::HasSubstr("OpenGL: OpenGL ES 3"));
    if (fallback) {
      EXPECT_THAT(es.log, testing::HasSubstr("No OpenGL 3.3 core context"));
    }
    ExpectTheClubTheMoneyCounterAndTheSettingsButton(es.picture);
    ASSERT_EQ(es.picture.rgb.size(), desktop.picture.rgb.size());
    EXPECT_LT(DifferentPixels(es.picture, desktop.picture), es.picture.width * es.picture.height / 200);
  }
}

// The window honours the run options a headless run takes: it stops after its frames, saving
// as it quits, and writes the summary of what it played.
TEST(RenderSmoke, TheWindowStopsAfterItsFramesAndWritesItsSummary) {
  if (!RenderSmokeWanted()) GTEST_SKIP() << "run with ctest -L render, under a display or xvfb-run";
  const bool display = std::getenv("DISPLAY") != nullptr;
  const std::filesystem::path game = std::filesystem::path(LIDO_BINARY_DIR) / "lido";
  const std::filesystem::path data = std::filesystem::path(LIDO_BINARY_DIR) / "render_smoke_frames";
  const std::filesystem::path summary = std::filesystem::path(LIDO_BINARY_DIR) / "render_smoke_frames.json";
  std::filesystem::remove_all(data);
  std::filesystem::remove(summary);
  const std::string run = game.string() + " --bot --frames 120 --level " + lido::test::BeachClubFile().string() +
                          " --data-dir " + data.string() + " --summary " + summary.string();
  const std::string command = (display ? run : "xvfb-run -a -s '-screen 0 1280x1400x24' " + run) + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_THAT(ReadFile(summary), testing::HasSubstr("\"frames\": 120,"));
  EXPECT_TRUE(std::filesystem::exists(data / "TamselGames.save"));
}

TEST(RenderSmoke, ViewerDrawsTheBeachAndTheMoneyCounter) {
  if (!RenderSmokeWanted()) GTEST_SKIP() << "run with ctest -L render, under a display or xvfb-run";
  const bool display = std::getenv("DISPLAY") != nullptr;
  const std::filesystem::path viewer = std::filesystem::path(LIDO_BINARY_DIR) / "lido-view";
  ASSERT_TRUE(std::filesystem::exists(viewer));
  const std::filesystem::path shot = std::filesystem::path(LIDO_BINARY_DIR) / "render_smoke.png";
  std::filesystem::remove(shot);
  const std::string run = viewer.string() + " --window 540x960 --screenshot " + shot.string() + " --after-frames 20";
  const std::string command = (display ? run : "xvfb-run -a -s '-screen 0 1280x1400x24' " + run) + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  Picture p;
  int channels = 0;
  unsigned char* data = stbi_load(shot.string().c_str(), &p.width, &p.height, &channels, 3);
  ASSERT_NE(data, nullptr);
  p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
  stbi_image_free(data);
  ASSERT_EQ(p.width, 540);
  ASSERT_EQ(p.height, 960);

  // Not blank: the whole picture holds many colours, and the middle is sand-coloured
  // (warm: red above blue) rather than the clear colour.
  EXPECT_GT(DistinctColours(p, 0, 0, p.width, p.height), 50);
  int warm = 0, samples = 0;
  for (int y = p.height / 4; y < p.height * 3 / 4; y += 8) {
    for (int x = 0; x < p.width; x += 8) {
      const unsigned char* c = p.at(x, y);
      warm += c[0] > c[2] + 30;
      ++samples;
    }
  }
  EXPECT_GT(warm, samples / 3);
  ExpectMoneyCounter(p);
}
#else
TEST(RenderSmoke, ViewerDrawsTheBeachAndTheMoneyCounter) { GTEST_SKIP() << "desktop build off"; }
TEST(RenderSmoke, TheGameDrawsTheClubTheMoneyCounterAndTheSettingsButton) { GTEST_SKIP() << "desktop build off"; }
TEST(RenderSmoke, OpenGlEsDrawsTheSamePicture) { GTEST_SKIP() << "desktop build off"; }
TEST(RenderSmoke, TheWindowStopsAfterItsFramesAndWritesItsSummary) { GTEST_SKIP() << "desktop build off"; }
#endif

}  // namespace
