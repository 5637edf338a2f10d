#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/sprite_painter.h"

namespace engine {

// Everything the interface draws from, in one RGBA picture so a whole canvas is one draw: the
// glyphs of DejaVu Sans (regular and bold), the plain shapes (white, rounded, circle, ring,
// arrow, check, glow) and the sprites the game paints in code. CPU only; the renderer uploads
// `pixels`.
class UiAtlas {
 public:
  static constexpr int kSize = 2048;
  // The renderer filters the picture down to this mipmap level; at it one texel covers
  // 2^kMaxMipLevel of the picture's in each direction.
  static constexpr int kMaxMipLevel = 2;
  static constexpr float kBakeSize = 64.f;  // glyph pixels per em

  struct Glyph {
    float x0, y0, x1, y1;  // quad around the pen at the baseline, in baked pixels, y down
    float u0, v0, u1, v1;
    float advance;
  };
  struct Sprite {
    float u0, v0, u1, v1;  // v0 is the sprite's top row
    bool sliced = false;   // has corners worth keeping when stretched
  };
  struct FontMetrics {
    float ascent = 0.f, descent = 0.f, lineGap = 0.f;  // baked pixels, descent negative
  };

  // Paints the plain shapes, then `sprites` (a name of both is the game's sprite), then gives
  // the aliases' names to painted sprites, and loads the fonts (from `fontFolder` first, when
  // given). A missing font leaves texts undrawn, with one log line saying what to install.
  explicit UiAtlas(const std::vector<SpritePainter>& sprites = {}, const std::vector<SpriteAlias>& aliases = {},
                   const std::filesystem::path& fontFolder = {});

  // Every code point the atlas bakes, in order: printable ASCII, Latin-1 and a few symbols.
  static std::vector<uint32_t> Codepoints();

  bool hasFont() const { return !glyphs_[0].empty(); }
  // The glyph of a code point ('?' for one the font lacks, null without a font).
  const Glyph* FindGlyph(uint32_t codepoint, bool bold) const;
  const FontMetrics& metrics(bool bold) const { return metrics_[bold && !glyphs_[1].empty() ? 1 : 0]; }
  // The sprite of that name or of its family; an unknown name draws as a plain rectangle
  // (logged once per name).
  const Sprite& FindSprite(const std::string& name) const;
  bool HasSprite(const std::string& name) const { return sprites_.count(name) > 0; }
  const Sprite& white() const { return white_; }

  const std::vector<uint8_t>& pixels() const { return pixels_; }

  // The DejaVu Sans file of that style, from `fontFolder`, fontconfig or the Debian path;
  // empty if none.
  static std::filesystem::path FindFont(bool bold, const std::filesystem::path& fontFolder = {});

 private:
  bool LoadFont(const std::filesystem::path& file, int slot, int atlasX, int atlasY);
  void PaintSprites(const std::vector<SpritePainter>& painters, int atlasY);

  std::vector<uint8_t> pixels_;
  std::unordered_map<uint32_t, Glyph> glyphs_[2];
  FontMetrics metrics_[2];
  std::map<std::string, Sprite> sprites_;
  Sprite white_;
  mutable std::set<std::string> unknownSprites_;
};

}  // namespace engine
