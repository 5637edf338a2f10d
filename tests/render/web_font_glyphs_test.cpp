// The browser build ships the fonts cut down to the code points listed in web/font_glyphs.txt:
// a code point the atlas bakes but the list lacks would draw as '?' in the browser only.
#ifdef LIDO_HAS_DESKTOP

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/ui_atlas.h"
#include "game/engine_names.h"

namespace lido {
namespace {

// "U+0020-007E" or "U+2022" a line; '#' starts a comment.
std::vector<std::pair<uint32_t, uint32_t>> ReadRanges(const std::string& file) {
  std::vector<std::pair<uint32_t, uint32_t>> ranges;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::string text = line.rfind("U+", 0) == 0 ? line.substr(2) : line;
    const size_t dash = text.find('-');
    const uint32_t first = static_cast<uint32_t>(std::stoul(text.substr(0, dash), nullptr, 16));
    const uint32_t last =
        dash == std::string::npos ? first : static_cast<uint32_t>(std::stoul(text.substr(dash + 1), nullptr, 16));
    ranges.emplace_back(first, last);
  }
  return ranges;
}

TEST(WebFontGlyphs, TheBrowsersFontsHoldEveryCodePointTheAtlasBakes) {
  const auto ranges = ReadRanges(std::string(LIDO_SOURCE_DIR) + "/web/font_glyphs.txt");
  ASSERT_FALSE(ranges.empty());
  for (uint32_t c : UiAtlas::Codepoints()) {
    bool listed = false;
    for (const auto& [first, last] : ranges) listed = listed || (c >= first && c <= last);
    EXPECT_TRUE(listed) << "U+" << std::hex << c << " is baked but not in web/font_glyphs.txt";
  }
}

}  // namespace
}  // namespace lido
#endif
