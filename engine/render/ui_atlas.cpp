#include "engine/render/ui_atlas.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/core/log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {

namespace {

// Two font areas side by side span the picture's 2048 pixels. Below them fit 8 by 4 cells, 32
// sprites in all, seven of them taken by the plain shapes.
constexpr int kFontArea = 1024;
constexpr int kCell = 256;

std::filesystem::path AskFontconfig(const char* pattern) {
  // The pattern lands inside a single-quoted shell word, so it must not contain a quote itself.
  const std::string command = std::string("fc-match -f '%{file}' '") + pattern + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  char buffer[1024];
  std::string out;
  while (size_t n = fread(buffer, 1, sizeof(buffer), pipe)) out.append(buffer, n);
  pclose(pipe);
  // fc-match always answers with some font; take it only when it is really DejaVu Sans.
  if (out.find("DejaVuSans") == std::string::npos) return {};
  return out;
}

// The few symbols beyond Latin-1 the interface writes. The browser build ships the fonts cut
// down to the atlas's code points: web/font_glyphs.txt must list these too.
std::vector<uint32_t> ExtraCodepoints() {
  return {0x20AC, 0x2022, 0x2026, 0x2713, 0x2605, 0x2190, 0x2191, 0x2192, 0x2193,
          0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2764, 0x23F1};
}

using SpriteShape::Edge;
using SpriteShape::RoundedBoxDistance;
using SpriteShape::SegmentDistance;

// The plain shapes every interface draws with, under their own names and the names UI kits
// usually give them. Games add their own art beside these.
std::vector<SpritePainter> PlainShapes() {
  return {
      {{"white", "square", "Square", ""}, [](float, float, float) { return SpritePaint{1.f}; }},
      {{"rounded", "UISprite", "Background", "InputFieldBackground"},
       [](float x, float y, float px) { return SpritePaint{Edge(RoundedBoxDistance(x, y, 1.f, 0.5f), px)}; },
       true},
      {{"circle", "Knob", "dot", "disc"},
       [](float x, float y, float px) { return SpritePaint{Edge(std::sqrt(x * x + y * y) - 0.98f, px)}; }},
      {{"ring", "Radial"},
       [](float x, float y, float px) {
         const float d = std::sqrt(x * x + y * y);
         // Negative inside the band, which runs from radius 0.74 to 0.98, the same outer radius as
         // the circle.
         return SpritePaint{Edge(std::abs(d - 0.86f) - 0.12f, px)};
       }},
      {{"arrow", "Arrow"},
       [](float x, float y, float) {
         // Pointing up: a triangle head over a shaft.
         const bool inHead = y > 0.05f && y < 0.95f && std::abs(x) < (0.95f - y) * 0.9f;
         // Overlaps the head between y 0.05 and 0.1, so no gap shows where they join.
         const bool inShaft = y <= 0.1f && y > -0.95f && std::abs(x) < 0.28f;
         return SpritePaint{inHead || inShaft ? 1.f : 0.f};
       }},
      {{"check", "Checkmark", "tick"},
       [](float x, float y, float px) {
         // Two strokes sharing the point (-0.2, -0.5); the smaller distance joins them into one
         // shape.
         const float d = std::min(SegmentDistance(x, y, -0.7f, 0.05f, -0.2f, -0.5f),
                                  SegmentDistance(x, y, -0.2f, -0.5f, 0.75f, 0.6f));
         return SpritePaint{Edge(d - 0.16f, px)};
       }},
      {{"glow", "soft"},
       [](float x, float y, float) {
         const float d = std::sqrt(x * x + y * y);
         return SpritePaint{std::clamp(1.f - d, 0.f, 1.f)};
       }},
  };
}

}  // namespace

std::filesystem::path UiAtlas::FindFont(bool bold, const std::filesystem::path& fontFolder) {
  // With an error code the file checks do not throw: a path that cannot be examined counts as
  // absent and the search moves on.
  std::error_code ec;
  if (!fontFolder.empty()) {
    const std::filesystem::path own = fontFolder / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    if (std::filesystem::is_regular_file(own, ec)) return own;
  }
  const char* pattern = bold ? "DejaVu Sans:style=Bold" : "DejaVu Sans:style=Book";
  std::filesystem::path found = AskFontconfig(pattern);
  if (!found.empty() && std::filesystem::is_regular_file(found, ec)) return found;
  const std::filesystem::path debian =
      bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (std::filesystem::is_regular_file(debian, ec)) return debian;
  return {};
}

UiAtlas::UiAtlas(const std::vector<SpritePainter>& sprites, const std::vector<SpriteAlias>& aliases,
                 const std::filesystem::path& fontFolder)
    : pixels_(static_cast<size_t>(kSize) * kSize * 4, 0) {
  const std::filesystem::path regular = FindFont(false, fontFolder);
  if (regular.empty() || !LoadFont(regular, 0, 0, 0)) {
    Log::Error("Font DejaVu Sans not found: texts are not drawn (install the fonts-dejavu-core package)");
  } else {
    // Bold is optional. Without it slot 1 stays empty and bold lookups use the regular glyphs and
    // metrics.
    const std::filesystem::path bold = FindFont(true, fontFolder);
    if (!bold.empty()) LoadFont(bold, 1, kFontArea, 0);
  }
  std::vector<SpritePainter> painters = PlainShapes();
  // The game's sprites go last so that their names overwrite the plain ones, and so that a full
  // atlas drops game sprites rather than the plain shapes.
  painters.insert(painters.end(), sprites.begin(), sprites.end());
  PaintSprites(painters, kFontArea);
  for (const SpriteAlias& alias : aliases) {
    const auto it = sprites_.find(alias.sprite);
    if (it == sprites_.end()) {
      Log::Error("Sprite \"" + alias.name + "\" names the sprite \"" + alias.sprite + "\", which is not painted");
      continue;
    }
    // Copies the rectangle, so an alias costs no cell. Aliases are taken in list order: one may
    // name an earlier alias, but not a later one.
    sprites_[alias.name] = it->second;
  }
}

std::vector<uint32_t> UiAtlas::Codepoints() {
  std::vector<uint32_t> codepoints;
  // The two ranges skip the control codes 127 to 159.
  for (uint32_t c = 32; c < 127; ++c) codepoints.push_back(c);
  for (uint32_t c = 160; c < 256; ++c) codepoints.push_back(c);
  for (uint32_t c : ExtraCodepoints()) codepoints.push_back(c);
  return codepoints;
}

// Packs one font into a scratch image, then copies it to the atlas at the given corner. It returns
// false before touching the slot's tables or the picture, so a failed font leaves its slot empty.
bool UiAtlas::LoadFont(const std::filesystem::path& file, int slot, int atlasX, int atlasY) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  // The empty check must come first, as stb reads the font header straight from the buffer.
  if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
    Log::Error("Font " + file.string() + " cannot be read");
    return false;
  }
  const std::vector<uint32_t> codepoints = Codepoints();
  std::vector<int> asInt(codepoints.begin(), codepoints.end());
  // Entry i belongs to codepoints[i]; the glyph loop below relies on this shared order.
  std::vector<stbtt_packedchar> packed(codepoints.size());

  std::vector<unsigned char> alpha(static_cast<size_t>(kFontArea) * kFontArea, 0);
  stbtt_pack_context pack;
  // Stride 0 means tightly packed rows, and 2 is the gap in pixels kept between glyphs.
  if (!stbtt_PackBegin(&pack, alpha.data(), kFontArea, kFontArea, 0, 2, nullptr)) return false;
  stbtt_pack_range range{};
  // Point size makes the em, not the ascent-to-descent height, kBakeSize pixels. The metrics below
  // use the same em scale, so lines and glyphs agree.
  range.font_size = STBTT_POINT_SIZE(kBakeSize);
  range.array_of_unicode_codepoints = asInt.data();
  range.num_chars = static_cast<int>(asInt.size());
  range.chardata_for_range = packed.data();
  const int ok = stbtt_PackFontRanges(&pack, data.data(), 0, &range, 1);
  stbtt_PackEnd(&pack);
  // Not a failure: the font is still used, whatever was packed.
  if (!ok) Log::Info("Font " + file.string() + ": some glyphs did not fit the atlas");

  const float scale = stbtt_ScaleForMappingEmToPixels(&info, kBakeSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // Font units to baked pixels: at 2048 units per em the scale is 1/32, so an ascent of 1900
  // becomes 59.375.
  metrics_[slot] = {ascent * scale, descent * scale, gap * scale};

  for (size_t i = 0; i < codepoints.size(); ++i) {
    // The pen starts at zero for each glyph, which makes the quad relative to the pen.
    float x = 0.f, y = 0.f;
    stbtt_aligned_quad q;
    stbtt_GetPackedQuad(packed.data(), kFontArea, kFontArea, static_cast<int>(i), &x, &y, &q, 0);
    const float ax = static_cast<float>(atlasX) / kSize, ay = static_cast<float>(atlasY) / kSize;
    // stb's coordinates are fractions of the font area, so they are halved and shifted. In the
    // bold area (ax 0.5), an s0 of 0.25 becomes 0.5 + 0.125 = 0.625.
    const float f = static_cast<float>(kFontArea) / kSize;
    glyphs_[slot][codepoints[i]] = {
        q.x0, q.y0, q.x1, q.y1, ax + q.s0 * f, ay + q.t0 * f, ax + q.s1 * f, ay + q.t1 * f, packed[i].xadvance};
  }
  for (int y = 0; y < kFontArea; ++y) {
    for (int x = 0; x < kFontArea; ++x) {
      uint8_t* p = &pixels_[(static_cast<size_t>(atlasY + y) * kSize + static_cast<size_t>(atlasX + x)) * 4];
      // White even where alpha is 0, so filtering at a glyph's edge blends in no dark colour.
      p[0] = p[1] = p[2] = 255;
      p[3] = alpha[static_cast<size_t>(y) * kFontArea + static_cast<size_t>(x)];
    }
  }
  return true;
}

void UiAtlas::PaintSprites(const std::vector<SpritePainter>& painters, int atlasY) {
  const int perRow = kSize / kCell;
  const int rows = (kSize - atlasY) / kCell;
  if (painters.size() > static_cast<size_t>(perRow * rows)) {
    Log::Error("The interface atlas holds " + std::to_string(perRow * rows) + " sprites; " +
               std::to_string(painters.size() - static_cast<size_t>(perRow * rows)) + " are not drawn");
  }
  // Painters beyond the last cell get no entry, so their names are unknown to FindSprite unless
  // another sprite or an alias supplies them.
  const size_t count = std::min(painters.size(), static_cast<size_t>(perRow * rows));
  for (size_t i = 0; i < count; ++i) {
    assert(painters[i].paint && "a sprite needs a painter");
    // Cells fill left to right, then down: painter 10 starts at x 512, y 1024 + 256 = 1280.
    const int cx = static_cast<int>(i % perRow) * kCell;
    const int cy = atlasY + static_cast<int>(i / perRow) * kCell;
    const float pixel = 2.f / kCell;
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        // Painters see y up.
        const float fx = (static_cast<float>(x) + 0.5f) * pixel - 1.f;
        // The half pixel samples at pixel centres: row 0 gives about 0.996, row 255 about -0.996.
        const float fy = 1.f - (static_cast<float>(y) + 0.5f) * pixel;
        const SpritePaint p = painters[i].paint(fx, fy, pixel);
        uint8_t* out = &pixels_[(static_cast<size_t>(cy + y) * kSize + static_cast<size_t>(cx + x)) * 4];
        // Clamped first, because converting a float outside the byte's range is undefined. The
        // fraction is cut off: 0.5 is stored as 127.
        out[0] = static_cast<uint8_t>(std::clamp(p.r, 0.f, 1.f) * 255.f);
        out[1] = static_cast<uint8_t>(std::clamp(p.g, 0.f, 1.f) * 255.f);
        out[2] = static_cast<uint8_t>(std::clamp(p.b, 0.f, 1.f) * 255.f);
        out[3] = static_cast<uint8_t>(std::clamp(p.alpha, 0.f, 1.f) * 255.f);
      }
    }
    // Half a texel of the coarsest mipmap in, so filtering never reads the neighbouring cell:
    // half a texel of the picture itself is not enough for a panel drawn smaller than its cell,
    // which showed a faint line of the white cell beside the rounded panels' left edge.
    const float inset = 0.5f * static_cast<float>(1 << kMaxMipLevel) / kSize;
    // The inset comes to 2 picture pixels, so the first cell is sampled from pixel 2 to 254.
    const Sprite s{static_cast<float>(cx) / kSize + inset, static_cast<float>(cy) / kSize + inset,
                   static_cast<float>(cx + kCell) / kSize - inset, static_cast<float>(cy + kCell) / kSize - inset,
                   painters[i].sliced};
    for (const std::string& name : painters[i].names) sprites_[name] = s;
  }
  // Plain rectangles sample the middle of the white cell.
  const Sprite& w = sprites_["white"];
  // All four corners share one point, so the rectangle has a single colour at any size. A game
  // sprite named white would supply that colour instead.
  const float mu = (w.u0 + w.u1) * 0.5f, mv = (w.v0 + w.v1) * 0.5f;
  white_ = {mu, mv, mu, mv, false};
}

const UiAtlas::Glyph* UiAtlas::FindGlyph(uint32_t codepoint, bool bold) const {
  // Bold falls back to the regular table as a whole, not glyph by glyph: a code point missing only
  // from bold becomes '?'.
  const auto& table = glyphs_[bold && !glyphs_[1].empty() ? 1 : 0];
  if (table.empty()) return nullptr;
  auto it = table.find(codepoint);
  if (it == table.end()) it = table.find('?');
  return it == table.end() ? nullptr : &it->second;
}

const UiAtlas::Sprite& UiAtlas::FindSprite(const std::string& name) const {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second;
  // The set is written although the method is const, so calls from several threads would need a
  // lock.
  if (unknownSprites_.insert(name).second)
    Log::Info("Sprite \"" + name + "\" is not drawn by this build; a plain rectangle stands in");
  return white_;
}

}  // namespace engine
