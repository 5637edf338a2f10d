// The browser build ships the fonts cut down to the code points listed in web/font_glyphs.txt:
// a code point the atlas bakes but the list lacks would draw as '?' in the browser only.
#ifdef LIDO_HAS_DESKTOP

#include <algorithm>
#include <cstdint>
#include <iterator>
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

// The code points of a UTF-8 file.
std::vector<uint32_t> CodePointsOf(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<uint32_t> out;
  for (size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    uint32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < bytes.size(); ++k) c = (c << 6) | (bytes[i + k] & 0x3F);
    out.push_back(c);
    i += 1 + extra;
  }
  return out;
}

// Every letter a translation writes is baked into the atlas (and so, by the test above, in the
// browser's fonts too): none draws as '?'.
TEST(WebFontGlyphs, TheAtlasBakesEveryLetterOfEveryLanguage) {
  const std::vector<uint32_t> baked = UiAtlas::Codepoints();
  for (const char* language : {"de", "es"}) {
    const std::vector<uint32_t> used = CodePointsOf(std::string(LIDO_SOURCE_DIR) + "/po/" + language + ".po");
    ASSERT_FALSE(used.empty()) << language;
    for (uint32_t c : used) {
      if (c == '\n') continue;
      EXPECT_NE(std::find(baked.begin(), baked.end(), c), baked.end())
          << language << ".po writes U+" << std::hex << c << ", which the atlas does not bake";
    }
  }
}

}  // namespace
}  // namespace lido
#endif
