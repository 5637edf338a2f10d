/*
 * Draws the club's interface sprites as functions of position and bundles them with the shape
 * names, the character poser and the see-through tag into one RenderArt. Each painter gets a point
 * measured from the sprite's middle, reaching about 1 at the rim, and px, and returns coverage
 * with a colour. Many shapes are signed distances, negative inside: min joins two shapes, max
 * keeps their overlap, and Edge turns the result into coverage. Badge wraps a coverage function
 * into a white icon on a disc; the other painters build their SpritePaint themselves.
 */
#include "game/models/club_art.h"

#include <algorithm>
#include <cmath>

#include "game/level/layers.h"
#include "game/models/character_poser.h"

namespace lido {

namespace {

using SpriteShape::Edge;
using SpriteShape::RoundedBoxDistance;
using SpriteShape::SegmentDistance;

// An icon drawn in white on a coloured disc: `inside` is the icon's coverage at a point.
SpritePainter::Function Badge(float r, float g, float b, std::function<float(float x, float y, float px)> inside) {
  // The lambda captures the colour and the icon function by value, because it is called after
  // Badge has returned.
  return [=](float x, float y, float px) {
    const float disc = Edge(std::sqrt(x * x + y * y) - 0.98f, px);
    const float icon = inside(x, y, px);
    // The icon's coverage blends each channel from the disc's colour to white: red 0.2 at half
    // coverage gives 0.2 + 0.8 × 0.5 = 0.6. The sprite's own coverage is the disc's alone, so an
    // icon can't spill past the rim.
    return SpritePaint{disc, r + (1.f - r) * icon, g + (1.f - g) * icon, b + (1.f - b) * icon};
  };
}

// A loudspeaker facing right, centred a little left of the middle.
float SpeakerCoverage(float x, float y, float px) {
  const bool box = x > -0.55f && x < -0.25f && std::abs(y) < 0.22f;
  // The cone's half height grows from the box's 0.22 at x = -0.25 to 0.66 at x = 0.15, so the two
  // join without a step.
  const bool cone = x >= -0.25f && x < 0.15f && std::abs(y) < 0.22f + (x + 0.25f) * 1.1f;
  // A ring of radius 0.45 around (0.05, 0), 0.1 thick; the limits on x and y below cut it down to
  // a short arc in front of the cone.
  const float wave = std::abs(std::sqrt((x - 0.05f) * (x - 0.05f) + y * y) - 0.45f) - 0.05f;
  const bool inWave = x > 0.3f && std::abs(y) < 0.35f && wave < 0.f;
  return (box || cone || inWave) ? 1.f : Edge(wave, px) * (x > 0.3f && std::abs(y) < 0.35f ? 1.f : 0.f);
}

float GearCoverage(float x, float y, float px) {
  const float d = std::sqrt(x * x + y * y);
  const float a = std::atan2(y, x);
  // The cosine peaks eight times in a turn, so the outer radius switches between 0.62 on a tooth
  // and 0.5 in a gap, with a tooth pointing along +x.
  const float tooth = std::cos(a * 8.f) > 0.3f ? 0.62f : 0.5f;
  return Edge(d - tooth, px) * (1.f - Edge(d - 0.2f, px));
}

// An arrow pointing up: a head and a short shaft, its colour set by the image's tint, with a
// dark rim so it reads over sand and sea alike.
SpritePaint PointerPaint(float x, float y, float px) {
  // The triangle is the overlap of two slanted sides and a flat base at y = -0.05. Its tip is at y
  // = 0.85 and its half width at the base is 0.9 / 1.1, about 0.82.
  const float head = std::max(std::abs(x) * 1.1f + y - 0.85f, -0.05f - y);
  // The shaft runs up to y = 0.1, past the head's base, so that no rim is drawn where the two
  // meet.
  const float shaft = std::max(std::abs(x) - 0.26f, std::max(y - 0.1f, -0.85f - y));
  const float d = std::min(head, shaft);
  const float rim = 0.1f;
  const float shade = d < -rim ? 1.f : 0.25f;
  return SpritePaint{Edge(d - 0.02f, px), shade, shade * 0.95f, shade * 0.85f};
}

// A pointing finger seen from above with its hand, white with a dark outline.
SpritePaint FingerPaint(float x, float y, float px) {
  const float finger = SegmentDistance(x, y, 0.f, 0.75f, 0.f, 0.f) - 0.17f;
  // Dividing the coordinates stretches the box but also its distances, so the result is multiplied
  // by the smaller of the two scales to bring it back to sprite units.
  const float palm = RoundedBoxDistance((x + 0.05f) / 0.95f, (y + 0.45f) / 0.8f, 0.5f, 0.25f) * 0.8f;
  const float thumb = SegmentDistance(x, y, -0.45f, -0.2f, -0.7f, 0.15f) - 0.14f;
  const float d = std::min(std::min(finger, palm), thumb);
  const float shade = d < -0.07f ? 1.f : 0.15f;
  return SpritePaint{Edge(d, px), shade, shade, shade};
}

// The shop's icons, white on a coloured disc.
float TowelsCoverage(float x, float y, float) {
  // Three bars 0.24 high with gaps of 0.08; the first bar that holds the point decides.
  for (float row : {-0.32f, 0.f, 0.32f}) {
    if (std::abs(y - row) < 0.12f && std::abs(x) < 0.5f) return 1.f;
  }
  return 0.f;
}

float MachineCoverage(float x, float y, float px) {
  const float cabinet = Edge(RoundedBoxDistance(x, y, 0.52f, 0.08f), px);
  const float window = std::sqrt(x * x + (y + 0.08f) * (y + 0.08f));
  // Cuts a ring between radii 0.14 and 0.28, which leaves a white disc in the middle of the door.
  const float hole = Edge(window - 0.28f, px) * (1.f - Edge(window - 0.14f, px));
  const float panel = std::abs(y - 0.38f) < 0.04f ? 1.f : 0.f;
  // The panel's slit spans every x, so beside the cabinet the sum would be 0 - 1 = -1 without the
  // lower bound of 0.
  return std::max(0.f, cabinet - hole - panel);
}

float ClockCoverage(float x, float y, float px) {
  const float d = std::sqrt(x * x + y * y);
  const float rim = Edge(std::abs(d - 0.5f) - 0.07f, px);
  const float hands = Edge(
      std::min(SegmentDistance(x, y, 0.f, 0.f, 0.f, 0.34f), SegmentDistance(x, y, 0.f, 0.f, 0.24f, -0.1f)) - 0.06f, px);
  return std::max(rim, hands);
}

float HelperCoverage(float x, float y, float px) {
  const float head = std::sqrt(x * x + (y - 0.3f) * (y - 0.3f)) - 0.2f;
  const float body = RoundedBoxDistance(x / 1.1f, (y + 0.35f) / 0.55f, 0.5f, 0.4f) * 0.55f;
  return Edge(std::min(head, body), px);
}

std::vector<SpritePainter> ClubSprites() {
  const float gold[3] = {1.f, 0.8f, 0.2f};
  return {
      {{"coin", "money_icon", "Coin"},
       [gold](float x, float y, float px) {
         const float d = std::sqrt(x * x + y * y);
         // Three bands from the edge inwards: a dark rim, a bright ring and a slightly dimmed
         // face. On the bright ring red would reach 1.05, hence the cap on that channel; green
         // peaks at 0.84.
         const float rim = d > 0.78f ? 0.8f : (d > 0.62f ? 1.05f : 0.95f);
         return SpritePaint{Edge(d - 0.98f, px), std::min(1.f, gold[0] * rim), gold[1] * rim, gold[2] * rim};
       }},
      {{"cash", "money", "Money"},
       [](float x, float y, float px) {
         // Scaling y by 1.8 makes a note of half width 0.98 and half height about 0.54; the
         // division afterwards undoes the stretch in the distance.
         const float box = RoundedBoxDistance(x, y * 1.8f, 0.98f, 0.12f) / 1.8f;
         const float d = std::sqrt(x * x + y * y);
         const float shade =
             d < 0.3f ? 0.75f : (std::abs(RoundedBoxDistance(x, y * 1.8f, 0.82f, 0.1f)) < 0.04f ? 0.8f : 1.f);
         return SpritePaint{Edge(box, px), 0.45f * shade, 0.8f * shade, 0.4f * shade};
       }},
      {{"pointer"}, PointerPaint},
      {{"icon towels"}, Badge(0.2f, 0.55f, 0.95f, TowelsCoverage)},
      {{"icon machine"}, Badge(0.05f, 0.58f, 0.62f, MachineCoverage)},
      {{"icon clock"}, Badge(0.95f, 0.55f, 0.1f, ClockCoverage)},
      {{"icon helper"}, Badge(0.92f, 0.32f, 0.3f, HelperCoverage)},
      {{"finger"}, FingerPaint},
      // The menus' round buttons: gear, sound, vibration, skip, close; and the cleaning mark.
      {{"gear", "settings"}, Badge(0.2f, 0.5f, 0.85f, GearCoverage)},
      {{"sound"}, Badge(0.2f, 0.5f, 0.85f, [](float, float, float) { return 0.f; })},
      {{"speaker"}, [](float x, float y, float px) { return SpritePaint{SpeakerCoverage(x, y, px)}; }},
      {{"speaker muted"},
       [](float x, float y, float px) {
         const float slash = Edge(SegmentDistance(x, y, -0.7f, -0.7f, 0.7f, 0.7f) - 0.08f, px);
         return SpritePaint{std::max(SpeakerCoverage(x, y, px) * 0.6f, slash)};
       }},
      {{"vibration"},
       Badge(0.2f, 0.5f, 0.85f,
             [](float x, float y, float px) {
               const float phone = Edge(RoundedBoxDistance(x * 1.7f, y, 0.5f, 0.1f) / 1.7f, px);
               // The absolute value of x mirrors the bars, giving two on either side of the phone,
               // at 0.5 and 0.65.
               const float buzz = std::min(std::abs(std::abs(x) - 0.5f), std::abs(std::abs(x) - 0.65f));
               const bool inBuzz = std::abs(x) > 0.4f && std::abs(y) < 0.25f && buzz < 0.03f;
               return std::max(phone, inBuzz ? 1.f : 0.f);
             })},
      // Switched off: a grey badge, the phone still, struck through.
      {{"vibration off"},
       Badge(0.5f, 0.5f, 0.55f,
             [](float x, float y, float px) {
               const float phone = Edge(RoundedBoxDistance(x * 1.7f, y, 0.5f, 0.1f) / 1.7f, px);
               const float slash = Edge(SegmentDistance(x, y, -0.6f, 0.6f, 0.6f, -0.6f) - 0.09f, px);
               return std::max(phone * 0.7f, slash);
             })},
      {{"skip"},
       Badge(0.25f, 0.7f, 0.35f,
             [](float x, float y, float) {
               // Each triangle is 0.45 high on either side of the axis at its left edge and
               // narrows to a point at its right; the second starts where the first ends.
               const bool first = x > -0.5f && x < 0.f && std::abs(y) < (0.f - x) * 0.9f;
               const bool second = x > 0.f && x < 0.5f && std::abs(y) < (0.5f - x) * 0.9f;
               return first || second ? 1.f : 0.f;
             })},
      {{"close"},
       Badge(0.9f, 0.3f, 0.3f,
             [](float x, float y, float px) {
               const float d = std::min(SegmentDistance(x, y, -0.42f, -0.42f, 0.42f, 0.42f),
                                        SegmentDistance(x, y, -0.42f, 0.42f, 0.42f, -0.42f));
               return Edge(d - 0.12f, px);
             })},
      // What needs the player, told by a shape as well as a colour: a dirty lounger's wavy
      // lines rising from it, and a full machine's bar across (a no-entry sign).
      {{"dirty"},
       Badge(0.5f, 0.36f, 0.2f,
             [](float x, float y, float px) {
               // Starts well outside any line, so a point above or below the strokes' ends gets no
               // coverage.
               float d = 1.f;
               for (float column : {-0.38f, 0.f, 0.38f}) {
                 const float wave = column + 0.1f * std::sin(y * 7.f);
                 if (std::abs(y) < 0.55f) d = std::min(d, std::abs(x - wave));
               }
               return Edge(d - 0.07f, px);
             })},
      {{"full"},
       Badge(0.85f, 0.25f, 0.2f,
             [](float x, float y, float px) {
               return Edge(SegmentDistance(x, y, -0.55f, 0.f, 0.55f, 0.f) - 0.15f, px);
             })},
      {{"cleaning"},
       Badge(0.35f, 0.75f, 0.95f,
             [](float x, float y, float px) {
               // A four-pointed sparkle.
               const float star = std::sqrt(std::abs(x)) + std::sqrt(std::abs(y)) - 0.8f;
               // The curve reaches 0.64 along the axes but just 0.16 in x and y on the diagonals,
               // which pinches the four points. The sum is not a true distance, so its edge is
               // softened over twice the width.
               return Edge(star, px * 2.f);
             })},
  };
}

// The club's own words for the plain shapes.
std::vector<SpriteAlias> ClubSpriteAliases() {
  return {
      {"button", "rounded"}, {"panel", "rounded"}, {"title", "rounded"},
      {"handle", "circle"},  {"joystick", "ring"}, {"progress", "ring"},
  };
}

}  // namespace

// Each call makes a new poser, so the stride state it keeps per character is not shared between
// two RenderArt values from separate calls.
RenderArt ClubArt() {
  RenderArt art;
  art.sprites = ClubSprites();
  art.spriteAliases = ClubSpriteAliases();
  art.poser = std::make_shared<CharacterPoser>();
  // Parasols, palms and the stand turn faint over the player's character.
  art.seeThroughTag = Tags::Player;
  return art;
}

}  // namespace lido
