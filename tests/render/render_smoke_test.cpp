// Opens the viewer on the demo club for some frames under a (virtual) display, writes a
// screenshot and checks that a beach was drawn and the HUD's money counter with it. Runs when
// LIDO_RENDER_SMOKE is set (ctest -L render does that) and a display or xvfb-run exists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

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

TEST(RenderSmoke, ViewerDrawsTheBeachAndTheMoneyCounter) {
  if (!std::getenv("LIDO_RENDER_SMOKE")) GTEST_SKIP() << "run with ctest -L render";
  const bool display = std::getenv("DISPLAY") != nullptr;
  if (!display && !HaveXvfbRun()) GTEST_SKIP() << "no display and no xvfb-run";
  const std::filesystem::path viewer = std::filesystem::path(LIDO_BINARY_DIR) / "lido-view";
  ASSERT_TRUE(std::filesystem::exists(viewer));
  const std::filesystem::path shot = std::filesystem::path(LIDO_BINARY_DIR) / "render_smoke.png";
  std::filesystem::remove(shot);
  const std::string run = viewer.string() + " --window 540x960 --screenshot " + shot.string() + " --after-frames 20";
  const std::string command =
      (display ? run : "xvfb-run -a -s '-screen 0 1280x1400x24' " + run) + " >/dev/null 2>&1";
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
  // The money counter at the top centre: its dark panel, the gold coin and white digits.
  const int y0 = 25, y1 = 85;
  int white = 0, gold = 0, dark = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = p.width / 2 - 105; x < p.width / 2 + 105; ++x) {
      const unsigned char* c = p.at(x, y);
      white += c[0] > 230 && c[1] > 230 && c[2] > 230;
      gold += c[0] > 200 && c[1] > 150 && c[2] < 90;
      dark += c[0] < 140 && c[1] < 140 && c[2] < 140;
    }
  }
  EXPECT_GT(white, 300) << "digits";
  EXPECT_GT(gold, 300) << "coin";
  EXPECT_GT(dark, 1000) << "panel";
}
#else
TEST(RenderSmoke, ViewerDrawsTheBeachAndTheMoneyCounter) { GTEST_SKIP() << "desktop build off"; }
#endif

}  // namespace
