#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/render/ui_atlas.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class Engine;
class Image;
class RectTransform;
class Text;
class Transform;

struct UiVertex {
  float x, y, z;
  float u, v;
  float r, g, b, a;
};

// Turns the interface model into triangles over the UI atlas: world-space canvases (drawn in
// the scene, with its depth) and screen overlays (on top, in pixels from the bottom-left),
// each in hierarchy order so children cover their parents and higher canvas orders cover
// lower ones. CPU only.
class UiBatcher {
 public:
  explicit UiBatcher(const UiAtlas& atlas) : atlas_(atlas) {}

  struct Batches {
    std::vector<UiVertex> world;
    std::vector<UiVertex> overlay;
    void clear() {
      world.clear();
      overlay.clear();
    }
  };
  void Build(Engine& engine, Batches& out);

  // The pieces, open for tests: an image or a text on an element whose corners (lower-left,
  // upper-left, upper-right, lower-right) are given.
  void AddImage(const Image& image, const Vector3 corners[4], std::vector<UiVertex>& out) const;
  void AddText(const Text& text, const Vector3 corners[4], Vector2 rectSize, std::vector<UiVertex>& out) const;
  // The width of one line of text, in the font size's units.
  float LineWidth(std::u32string_view line, float fontSize, bool bold) const;
  // The block a text takes when laid out at `width`, as it is drawn: its widest line (a word
  // wider than `width` stays whole) and the height of all its lines.
  Vector2 TextBlock(const Text& text, float width) const;
  // The player's text size over every label (the engine's textScale; Build takes it from there).
  void SetTextScale(float scale) { textScale_ = scale; }
  // The fewest screen pixels an overlay label's em should cover (Build sets it for overlays).
  void SetLeastPixels(float pixels) { leastPixels_ = pixels; }
  // Screen pixels per unit of the canvas AddText draws on (Build sets it canvas by canvas).
  void SetCanvasScale(float scale) { canvasScale_ = scale; }
  static constexpr float kLeastOverlayPixels = 9.f;
  // The size a label is drawn at in a box of that size, `pixelsPerUnit` screen pixels to its
  // canvas unit: its own size times the text size, and at least the least pixels, or less where
  // that would not fit the box, but never below its own size.
  float DrawnSize(const Text& text, Vector2 rectSize, float pixelsPerUnit = 0.f) const;

 private:
  // A label broken into lines for one width, kept until the label or its look changes.
  struct TextLayout {
    std::string text;
    float fontSize = 0.f;
    float scale = 1.f;
    float pixelsPerUnit = 0.f;
    float drawnSize = 0.f;
    float width = 0.f;
    float height = 0.f;
    bool bold = false;
    bool laidOut = false;
    std::vector<std::u32string> lines;
    std::vector<float> lineWidths;
    uint64_t usedFrame = 0;
  };
  // An element above the one being drawn, with the rectangle it is laid out in.
  struct Link {
    const RectTransform* element;
    Rect parent;
  };
  const TextLayout& LayOut(const Text& text, Vector2 rectSize, float pixelsPerUnit) const;
  // The label's lines at a size for a width, and whether they fit the box.
  bool Wrap(const std::u32string& all, float size, bool bold, Vector2 rectSize,
            std::vector<std::u32string>& lines) const;
  void Draw(Canvas& canvas, std::vector<UiVertex>& out);
  void Walk(const Canvas& root, Transform& node, Rect parentRect, std::vector<UiVertex>& out);

  const UiAtlas& atlas_;
  // Kept from frame to frame, so that a frame with unchanged labels allocates nothing.
  mutable std::unordered_map<const Text*, TextLayout> layouts_;
  std::vector<Link> chain_;
  std::vector<Canvas*> overlays_;
  uint64_t frame_ = 0;
  float textScale_ = 1.f;
  float leastPixels_ = 0.f;
  float canvasScale_ = 1.f;  // screen pixels per unit of the canvas being drawn
};

// UTF-8 to code points; a broken sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
