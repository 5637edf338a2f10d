#include "engine/render/ui_atlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/core/log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace lido {

namespace {

constexpr int kFontArea = 1024;
constexpr int kCell = 256;

std::filesystem::path AskFontconfig(const char* pattern) {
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

std::vector<uint32_t> ExtraCodepoints() {
  return {0x20AC, 0x2022, 0x2026, 0x2713, 0x2605, 0x2190, 0x2191, 0x2192, 0x2193,
          0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2764, 0x23F1};
}

// Sprite painters: coverage and shade at a point of the cell, both in -1..1 coordinates.
struct Paint {
  float alpha;
  float r = 1.f, g = 1.f, b = 1.f;
};
using Painter = std::function<Paint(float x, float y, float pixel)>;

float Edge(float distance, float pixel) { return std::clamp(0.5f - distance / pixel, 0.f, 1.f); }

float RoundedBoxDistance(float x, float y, float half, float radius) {
  const float qx = std::abs(x) - (half - radius);
  const float qy = std::abs(y) - (half - radius);
  const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float vx = bx - ax, vy = by - ay;
  const float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.f, 1.f);
  const float dx = px - ax - vx * t, dy = py - ay - vy * t;
  return std::sqrt(dx * dx + dy * dy);
}

// An icon drawn in white on a coloured disc: `inside` is the icon's coverage at a point.
Painter Badge(float r, float g, float b, std::function<float(float x, float y, float px)> inside) {
  return [=](float x, float y, float px) {
    const float disc = Edge(std::sqrt(x * x + y * y) - 0.98f, px);
    const float icon = inside(x, y, px);
    return Paint{disc, r + (1.f - r) * icon, g + (1.f - g) * icon, b + (1.f - b) * icon};
  };
}

// A loudspeaker facing right, centred a little left of the middle.
float SpeakerCoverage(float x, float y, float px) {
  const bool box = x > -0.55f && x < -0.25f && std::abs(y) < 0.22f;
  const bool cone = x >= -0.25f && x < 0.15f && std::abs(y) < 0.22f + (x + 0.25f) * 1.1f;
  const float wave = std::abs(std::sqrt((x - 0.05f) * (x - 0.05f) + y * y) - 0.45f) - 0.05f;
  const bool inWave = x > 0.3f && std::abs(y) < 0.35f && wave < 0.f;
  return (box || cone || inWave) ? 1.f : Edge(wave, px) * (x > 0.3f && std::abs(y) < 0.35f ? 1.f : 0.f);
}

float GearCoverage(float x, float y, float px) {
  const float d = std::sqrt(x * x + y * y);
  const float a = std::atan2(y, x);
  const float tooth = std::cos(a * 8.f) > 0.3f ? 0.62f : 0.5f;
  return Edge(d - tooth, px) * (1.f - Edge(d - 0.2f, px));
}

}  // namespace

std::filesystem::path UiAtlas::FindFont(bool bold) {
  const char* pattern = bold ? "DejaVu Sans:style=Bold" : "DejaVu Sans:style=Book";
  std::filesystem::path found = AskFontconfig(pattern);
  std::error_code ec;
  if (!found.empty() && std::filesystem::is_regular_file(found, ec)) return found;
  const std::filesystem::path debian =
      bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (std::filesystem::is_regular_file(debian, ec)) return debian;
  return {};
}

UiAtlas::UiAtlas() : pixels_(static_cast<size_t>(kSize) * kSize * 4, 0) {
  const std::filesystem::path regular = FindFont(false);
  if (regular.empty() || !LoadFont(regular, 0, 0, 0)) {
    Log::Error("Font DejaVu Sans not found: texts are not drawn (install the fonts-dejavu-core package)");
  } else {
    const std::filesystem::path bold = FindFont(true);
    if (!bold.empty()) LoadFont(bold, 1, kFontArea, 0);
  }
  PaintSprites(kFontArea);
}

bool UiAtlas::LoadFont(const std::filesystem::path& file, int slot, int atlasX, int atlasY) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
    Log::Error("Font " + file.string() + " cannot be read");
    return false;
  }
  std::vector<uint32_t> codepoints;
  for (uint32_t c = 32; c < 127; ++c) codepoints.push_back(c);
  for (uint32_t c = 160; c < 256; ++c) codepoints.push_back(c);
  for (uint32_t c : ExtraCodepoints()) codepoints.push_back(c);
  std::vector<int> asInt(codepoints.begin(), codepoints.end());
  std::vector<stbtt_packedchar> packed(codepoints.size());

  std::vector<unsigned char> alpha(static_cast<size_t>(kFontArea) * kFontArea, 0);
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, alpha.data(), kFontArea, kFontArea, 0, 2, nullptr)) return false;
  stbtt_pack_range range{};
  range.font_size = STBTT_POINT_SIZE(kBakeSize);
  range.array_of_unicode_codepoints = asInt.data();
  range.num_chars = static_cast<int>(asInt.size());
  range.chardata_for_range = packed.data();
  const int ok = stbtt_PackFontRanges(&pack, data.data(), 0, &range, 1);
  stbtt_PackEnd(&pack);
  if (!ok) Log::Info("Font " + file.string() + ": some glyphs did not fit the atlas");

  const float scale = stbtt_ScaleForMappingEmToPixels(&info, kBakeSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  metrics_[slot] = {ascent * scale, descent * scale, gap * scale};

  for (size_t i = 0; i < codepoints.size(); ++i) {
    float x = 0.f, y = 0.f;
    stbtt_aligned_quad q;
    stbtt_GetPackedQuad(packed.data(), kFontArea, kFontArea, static_cast<int>(i), &x, &y, &q, 0);
    const float ax = static_cast<float>(atlasX) / kSize, ay = static_cast<float>(atlasY) / kSize;
    const float f = static_cast<float>(kFontArea) / kSize;
    glyphs_[slot][codepoints[i]] = {
        q.x0, q.y0, q.x1, q.y1, ax + q.s0 * f, ay + q.t0 * f, ax + q.s1 * f, ay + q.t1 * f, packed[i].xadvance};
  }
  for (int y = 0; y < kFontArea; ++y) {
    for (int x = 0; x < kFontArea; ++x) {
      uint8_t* p = &pixels_[(static_cast<size_t>(atlasY + y) * kSize + static_cast<size_t>(atlasX + x)) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = alpha[static_cast<size_t>(y) * kFontArea + static_cast<size_t>(x)];
    }
  }
  return true;
}

void UiAtlas::PaintSprites(int atlasY) {
  struct Entry {
    std::vector<std::string> names;
    Painter paint;
    bool sliced;
  };
  const float gold[3] = {1.f, 0.8f, 0.2f};
  const std::vector<Entry> entries = {
      {{"white", "square", "Square", ""}, [](float, float, float) { return Paint{1.f}; }, false},
      {{"rounded", "UISprite", "Background", "button", "panel", "InputFieldBackground", "title"},
       [](float x, float y, float px) { return Paint{Edge(RoundedBoxDistance(x, y, 1.f, 0.5f), px)}; },
       true},
      {{"circle", "Knob", "handle", "dot", "disc"},
       [](float x, float y, float px) { return Paint{Edge(std::sqrt(x * x + y * y) - 0.98f, px)}; },
       false},
      {{"ring", "joystick", "progress", "Radial"},
       [](float x, float y, float px) {
         const float d = std::sqrt(x * x + y * y);
         return Paint{Edge(std::abs(d - 0.86f) - 0.12f, px)};
       },
       false},
      {{"coin", "money_icon", "Coin"},
       [gold](float x, float y, float px) {
         const float d = std::sqrt(x * x + y * y);
         const float rim = d > 0.78f ? 0.8f : (d > 0.62f ? 1.05f : 0.95f);
         return Paint{Edge(d - 0.98f, px), std::min(1.f, gold[0] * rim), gold[1] * rim, gold[2] * rim};
       },
       false},
      {{"cash", "money", "Money"},
       [](float x, float y, float px) {
         const float box = RoundedBoxDistance(x, y * 1.8f, 0.98f, 0.12f) / 1.8f;
         const float d = std::sqrt(x * x + y * y);
         const float shade =
             d < 0.3f ? 0.75f : (std::abs(RoundedBoxDistance(x, y * 1.8f, 0.82f, 0.1f)) < 0.04f ? 0.8f : 1.f);
         return Paint{Edge(box, px), 0.45f * shade, 0.8f * shade, 0.4f * shade};
       },
       false},
      {{"arrow", "Arrow"},
       [](float x, float y, float) {
         // Pointing up: a triangle head over a shaft.
         const bool inHead = y > 0.05f && y < 0.95f && std::abs(x) < (0.95f - y) * 0.9f;
         const bool inShaft = y <= 0.1f && y > -0.95f && std::abs(x) < 0.28f;
         return Paint{inHead || inShaft ? 1.f : 0.f};
       },
       false},
      {{"check", "Checkmark", "tick"},
       [](float x, float y, float px) {
         const float d = std::min(SegmentDistance(x, y, -0.7f, 0.05f, -0.2f, -0.5f),
                                  SegmentDistance(x, y, -0.2f, -0.5f, 0.75f, 0.6f));
         return Paint{Edge(d - 0.16f, px)};
       },
       false},
      // The menus' round buttons: gear, sound, vibration, skip, close; and the cleaning mark.
      {{"gear", "settings"}, Badge(0.2f, 0.5f, 0.85f, GearCoverage), false},
      {{"sound"}, Badge(0.2f, 0.5f, 0.85f, [](float, float, float) { return 0.f; }), false},
      {{"speaker"}, [](float x, float y, float px) { return Paint{SpeakerCoverage(x, y, px)}; }, false},
      {{"speaker muted"},
       [](float x, float y, float px) {
         const float slash = Edge(SegmentDistance(x, y, -0.7f, -0.7f, 0.7f, 0.7f) - 0.08f, px);
         return Paint{std::max(SpeakerCoverage(x, y, px) * 0.6f, slash)};
       },
       false},
      {{"vibration"},
       Badge(0.2f, 0.5f, 0.85f,
             [](float x, float y, float px) {
               const float phone = Edge(RoundedBoxDistance(x * 1.7f, y, 0.5f, 0.1f) / 1.7f, px);
               const float buzz = std::min(std::abs(std::abs(x) - 0.5f), std::abs(std::abs(x) - 0.65f));
               const bool inBuzz = std::abs(x) > 0.4f && std::abs(y) < 0.25f && buzz < 0.03f;
               return std::max(phone, inBuzz ? 1.f : 0.f);
             }),
       false},
      {{"skip"},
       Badge(0.25f, 0.7f, 0.35f,
             [](float x, float y, float) {
               const bool first = x > -0.5f && x < 0.f && std::abs(y) < (0.f - x) * 0.9f;
               const bool second = x > 0.f && x < 0.5f && std::abs(y) < (0.5f - x) * 0.9f;
               return first || second ? 1.f : 0.f;
             }),
       false},
      {{"close"},
       Badge(0.9f, 0.3f, 0.3f,
             [](float x, float y, float px) {
               const float d = std::min(SegmentDistance(x, y, -0.42f, -0.42f, 0.42f, 0.42f),
                                        SegmentDistance(x, y, -0.42f, 0.42f, 0.42f, -0.42f));
               return Edge(d - 0.12f, px);
             }),
       false},
      {{"cleaning"},
       Badge(0.35f, 0.75f, 0.95f,
             [](float x, float y, float px) {
               // A four-pointed sparkle.
               const float star = std::sqrt(std::abs(x)) + std::sqrt(std::abs(y)) - 0.8f;
               return Edge(star, px * 2.f);
             }),
       false},
      {{"glow", "soft"},
       [](float x, float y, float) {
         const float d = std::sqrt(x * x + y * y);
         return Paint{std::clamp(1.f - d, 0.f, 1.f)};
       },
       false},
  };
  const int perRow = kSize / kCell;
  for (size_t i = 0; i < entries.size(); ++i) {
    const int cx = static_cast<int>(i % perRow) * kCell;
    const int cy = atlasY + static_cast<int>(i / perRow) * kCell;
    const float pixel = 2.f / kCell;
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        // Painters see y up.
        const float fx = (static_cast<float>(x) + 0.5f) * pixel - 1.f;
        const float fy = 1.f - (static_cast<float>(y) + 0.5f) * pixel;
        const Paint p = entries[i].paint(fx, fy, pixel);
        uint8_t* out = &pixels_[(static_cast<size_t>(cy + y) * kSize + static_cast<size_t>(cx + x)) * 4];
        out[0] = static_cast<uint8_t>(std::clamp(p.r, 0.f, 1.f) * 255.f);
        out[1] = static_cast<uint8_t>(std::clamp(p.g, 0.f, 1.f) * 255.f);
        out[2] = static_cast<uint8_t>(std::clamp(p.b, 0.f, 1.f) * 255.f);
        out[3] = static_cast<uint8_t>(std::clamp(p.alpha, 0.f, 1.f) * 255.f);
      }
    }
    // Half a texel in, so filtering never reads the neighbouring cell.
    const float inset = 0.5f / kSize;
    const Sprite s{static_cast<float>(cx) / kSize + inset, static_cast<float>(cy) / kSize + inset,
                   static_cast<float>(cx + kCell) / kSize - inset, static_cast<float>(cy + kCell) / kSize - inset,
                   entries[i].sliced};
    for (const std::string& name : entries[i].names) sprites_[name] = s;
  }
  // Plain rectangles sample the middle of the white cell.
  const Sprite& w = sprites_["white"];
  const float mu = (w.u0 + w.u1) * 0.5f, mv = (w.v0 + w.v1) * 0.5f;
  white_ = {mu, mv, mu, mv, false};
}

const UiAtlas::Glyph* UiAtlas::FindGlyph(uint32_t codepoint, bool bold) const {
  const auto& table = glyphs_[bold && !glyphs_[1].empty() ? 1 : 0];
  if (table.empty()) return nullptr;
  auto it = table.find(codepoint);
  if (it == table.end()) it = table.find('?');
  return it == table.end() ? nullptr : &it->second;
}

const UiAtlas::Sprite& UiAtlas::FindSprite(const std::string& name) const {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second;
  if (unknownSprites_.insert(name).second)
    Log::Info("Sprite \"" + name + "\" is not drawn by this build; a plain rectangle stands in");
  return white_;
}

}  // namespace lido
