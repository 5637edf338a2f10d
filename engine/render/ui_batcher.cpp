#include "engine/render/ui_batcher.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// An element's plane: normalised rectangle coordinates (0..1, y up) to the scene.
struct Frame {
  Vector3 origin, du, dv;
  Vector3 At(float u, float v) const { return origin + du * u + dv * v; }
};

Frame FrameOf(const Vector3 corners[4]) { return {corners[0], corners[3] - corners[0], corners[1] - corners[0]}; }

void Push(std::vector<UiVertex>& out, const Frame& f, Vector2 p, Vector2 uv, Color c) {
  const Vector3 w = f.At(p.x, p.y);
  out.push_back({w.x, w.y, w.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
}

// Sprite-normalised coordinates (y up) to the atlas.
Vector2 SpriteUv(const UiAtlas::Sprite& s, Vector2 q) {
  return {s.u0 + (s.u1 - s.u0) * q.x, s.v1 + (s.v0 - s.v1) * q.y};
}

void PushQuad(std::vector<UiVertex>& out, const Frame& f, Vector2 p0, Vector2 p1, Vector2 q0, Vector2 q1,
              const UiAtlas::Sprite& s, Color c) {
  const Vector2 a{p0.x, p0.y}, b{p0.x, p1.y}, cc{p1.x, p1.y}, d{p1.x, p0.y};
  const Vector2 qa{q0.x, q0.y}, qb{q0.x, q1.y}, qc{q1.x, q1.y}, qd{q1.x, q0.y};
  Push(out, f, a, SpriteUv(s, qa), c);
  Push(out, f, b, SpriteUv(s, qb), c);
  Push(out, f, cc, SpriteUv(s, qc), c);
  Push(out, f, a, SpriteUv(s, qa), c);
  Push(out, f, cc, SpriteUv(s, qc), c);
  Push(out, f, d, SpriteUv(s, qd), c);
}

Vector2 Turn(Vector2 v, float radians) {
  return {std::cos(radians) * v.x - std::sin(radians) * v.y, std::sin(radians) * v.x + std::cos(radians) * v.y};
}

// Where a fill of this kind sweeps from: its centre, the direction a clockwise fill starts at,
// and the sweep in radians (the same conventions as Image::IsFilledAt).
void RadialSweep(Image::FillMethod method, int origin, Vector2& centre, Vector2& start, float& sweep) {
  const Vector2 middle{0.5f, 0.5f};
  switch (method) {
    case Image::FillMethod::Radial90: {
      static const Vector2 corners[4] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
      centre = corners[origin & 3];
      start = Turn((middle - centre).normalized(), Mathf::PI / 4.f);
      sweep = Mathf::PI / 2.f;
      return;
    }
    case Image::FillMethod::Radial180: {
      static const Vector2 edges[4] = {{0.5f, 0.f}, {0.f, 0.5f}, {0.5f, 1.f}, {1.f, 0.5f}};
      centre = edges[origin & 3];
      start = Turn((middle - centre).normalized(), Mathf::PI / 2.f);
      sweep = Mathf::PI;
      return;
    }
    default: {
      static const Vector2 starts[4] = {{0.f, -1.f}, {1.f, 0.f}, {0.f, 1.f}, {-1.f, 0.f}};
      centre = middle;
      start = starts[origin & 3];
      sweep = Mathf::PI * 2.f;
      return;
    }
  }
}

// The point where a ray from c along angle a leaves the unit square.
Vector2 Boundary(Vector2 c, float a) {
  const Vector2 d{std::cos(a), std::sin(a)};
  float t = 1e9f;
  if (d.x > 1e-6f) t = std::min(t, (1.f - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1.f - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
  return c + d * t;
}

void AddRadial(const Image& image, const Frame& f, Vector2 p0, Vector2 p1, const UiAtlas::Sprite& s, Color c,
               std::vector<UiVertex>& out) {
  Vector2 centre, start;
  float sweep = 0.f;
  RadialSweep(image.fillMethod, image.fillOrigin, centre, start, sweep);
  const float amount = image.clampedFillAmount() * sweep;
  const float startAngle = std::atan2(start.y, start.x);
  const float lo = image.fillClockwise ? startAngle - amount : startAngle - sweep;
  const float hi = lo + amount;
  // Between two neighbouring angles the square's edge is straight, so the fan needs only the
  // ends of the sweep and the corners inside it.
  std::array<float, 6> angles{lo, hi};  // the two ends and at most the four corners
  size_t count = 2;
  for (Vector2 corner : {Vector2{0.f, 0.f}, Vector2{0.f, 1.f}, Vector2{1.f, 1.f}, Vector2{1.f, 0.f}}) {
    const Vector2 d = corner - centre;
    if (d.sqrMagnitude() < 1e-8f) continue;
    float a = std::atan2(d.y, d.x);
    while (a < lo) a += Mathf::PI * 2.f;
    while (a > lo + Mathf::PI * 2.f) a -= Mathf::PI * 2.f;
    if (a > lo && a < hi) angles[count++] = a;
  }
  std::sort(angles.begin(), angles.begin() + static_cast<std::ptrdiff_t>(count));
  // The fill is laid out in the drawn rectangle p0..p1; the sprite covers it whole.
  auto place = [&](Vector2 q) { return Vector2{p0.x + (p1.x - p0.x) * q.x, p0.y + (p1.y - p0.y) * q.y}; };
  for (size_t i = 0; i + 1 < count; ++i) {
    const Vector2 a = Boundary(centre, angles[i]);
    const Vector2 b = Boundary(centre, angles[i + 1]);
    Push(out, f, place(centre), SpriteUv(s, centre), c);
    Push(out, f, place(a), SpriteUv(s, a), c);
    Push(out, f, place(b), SpriteUv(s, b), c);
  }
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const auto b = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    uint32_t cp = b;
    if (b >= 0x80) {
      if ((b >> 5) == 6) {
        extra = 1;
        cp = b & 0x1F;
      } else if ((b >> 4) == 14) {
        extra = 2;
        cp = b & 0x0F;
      } else if ((b >> 3) == 30) {
        extra = 3;
        cp = b & 0x07;
      } else {
        out.push_back(0xFFFD);
        ++i;
        continue;
      }
    }
    bool broken = i + extra >= n;
    for (size_t k = 1; !broken && k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(text[i + k]);
      broken = (cont & 0xC0) != 0x80;
      cp = (cp << 6) | (cont & 0x3F);
    }
    if (broken) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

void UiBatcher::AddImage(const Image& image, const Vector3 corners[4], std::vector<UiVertex>& out) const {
  const Frame f = FrameOf(corners);
  const Color c = image.drawnColor();
  if (c.a <= 0.f) return;
  const UiAtlas::Sprite& s = atlas_.FindSprite(image.sprite);
  Vector2 p0{0.f, 0.f}, p1{1.f, 1.f};
  const float w = f.du.magnitude(), h = f.dv.magnitude();
  if (w <= 1e-6f || h <= 1e-6f) return;
  if (image.preserveAspect) {
    // Every painted sprite is square.
    if (w > h) {
      p0.x = 0.5f - 0.5f * h / w;
      p1.x = 0.5f + 0.5f * h / w;
    } else {
      p0.y = 0.5f - 0.5f * w / h;
      p1.y = 0.5f + 0.5f * w / h;
    }
  }
  if (image.type == Image::Type::Filled) {
    const float amount = image.clampedFillAmount();
    if (amount <= 0.f) return;
    switch (image.fillMethod) {
      case Image::FillMethod::Horizontal: {
        Vector2 q0{0.f, 0.f}, q1{1.f, 1.f};
        if (image.fillOrigin == Image::Right)
          q0.x = 1.f - amount;
        else
          q1.x = amount;
        const Vector2 a{p0.x + (p1.x - p0.x) * q0.x, p0.y}, b{p0.x + (p1.x - p0.x) * q1.x, p1.y};
        PushQuad(out, f, a, b, q0, q1, s, c);
        return;
      }
      case Image::FillMethod::Vertical: {
        Vector2 q0{0.f, 0.f}, q1{1.f, 1.f};
        if (image.fillOrigin == Image::Top)
          q0.y = 1.f - amount;
        else
          q1.y = amount;
        const Vector2 a{p0.x, p0.y + (p1.y - p0.y) * q0.y}, b{p1.x, p0.y + (p1.y - p0.y) * q1.y};
        PushQuad(out, f, a, b, q0, q1, s, c);
        return;
      }
      default: AddRadial(image, f, p0, p1, s, c, out); return;
    }
  }
  if (image.type == Image::Type::Sliced && s.sliced && image.rectTransform()) {
    // Corners keep their size (a quarter of the sprite, at most 48 canvas units) when the
    // element stretches.
    const Rect r = image.rectTransform()->rect();
    const float border = std::min({48.f, r.width * 0.5f, r.height * 0.5f});
    const float bu = r.width > 0.f ? border / r.width : 0.f, bv = r.height > 0.f ? border / r.height : 0.f;
    const float px[4] = {0.f, bu, 1.f - bu, 1.f}, py[4] = {0.f, bv, 1.f - bv, 1.f};
    const float qs[4] = {0.f, 0.25f, 0.75f, 1.f};
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x) {
        PushQuad(out, f, {px[x], py[y]}, {px[x + 1], py[y + 1]}, {qs[x], qs[y]}, {qs[x + 1], qs[y + 1]}, s, c);
      }
    }
    return;
  }
  PushQuad(out, f, p0, p1, {0.f, 0.f}, {1.f, 1.f}, s, c);
}

float UiBatcher::LineWidth(std::u32string_view line, float fontSize, bool bold) const {
  const float scale = fontSize / UiAtlas::kBakeSize;
  float width = 0.f;
  for (char32_t cp : line) {
    if (const UiAtlas::Glyph* g = atlas_.FindGlyph(cp, bold)) width += g->advance * scale;
  }
  return width;
}

bool UiBatcher::Wrap(const std::u32string& all, float size, bool bold, Vector2 rectSize,
                     std::vector<std::u32string>& lines) const {
  lines.clear();
  bool fits = true;
  // Lines: the text's own breaks, then words wrapped at the rectangle's width.
  size_t from = 0;
  while (from <= all.size()) {
    size_t to = all.find(U'\n', from);
    if (to == std::u32string::npos) to = all.size();
    const std::u32string paragraph = all.substr(from, to - from);
    std::u32string line;
    size_t w = 0;
    while (w < paragraph.size()) {
      size_t end = paragraph.find(U' ', w);
      if (end == std::u32string::npos) end = paragraph.size();
      const std::u32string word = paragraph.substr(w, end - w);
      const std::u32string tryLine = line.empty() ? word : line + U' ' + word;
      if (!line.empty() && LineWidth(tryLine, size, bold) > rectSize.x) {
        lines.push_back(line);
        line = word;
      } else {
        line = tryLine;
      }
      w = end + 1;
    }
    if (LineWidth(line, size, bold) > rectSize.x) fits = false;  // one word wider than the box
    lines.push_back(line);
    from = to + 1;
  }
  const UiAtlas::FontMetrics& m = atlas_.metrics(bold);
  const float lineHeight = (m.ascent - m.descent + m.lineGap) * size / UiAtlas::kBakeSize;
  // The last line needs no gap under it.
  const float block = lineHeight * static_cast<float>(lines.size()) - m.lineGap * size / UiAtlas::kBakeSize;
  return fits && block <= rectSize.y * 1.001f;
}

float UiBatcher::DrawnSize(const Text& text, Vector2 rectSize, float pixelsPerUnit) const {
  const float own = text.fontSize;
  float wanted = own * textScale_;
  // A small window shrinks the whole overlay: its labels keep readable where their boxes allow.
  if (leastPixels_ > 0.f && pixelsPerUnit > 0.f) wanted = std::max(wanted, leastPixels_ / pixelsPerUnit);
  if (!(wanted > own) || !atlas_.hasFont()) return own;
  const std::u32string all = DecodeUtf8(text.text);
  std::vector<std::u32string> lines;
  if (Wrap(all, wanted, text.bold, rectSize, lines)) return wanted;
  // The largest size between the label's own and the wanted one that still fits its box.
  float lo = own, hi = wanted;
  for (int i = 0; i < 8; ++i) {
    const float mid = (lo + hi) * 0.5f;
    if (Wrap(all, mid, text.bold, rectSize, lines)) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return lo;
}

const UiBatcher::TextLayout& UiBatcher::LayOut(const Text& text, Vector2 rectSize, float pixelsPerUnit) const {
  TextLayout& layout = layouts_[&text];
  layout.usedFrame = frame_;
  if (layout.laidOut && layout.text == text.text && layout.fontSize == text.fontSize && layout.bold == text.bold &&
      layout.width == rectSize.x && layout.height == rectSize.y && layout.scale == textScale_ &&
      layout.pixelsPerUnit == pixelsPerUnit) {
    return layout;
  }
  layout.laidOut = true;
  layout.text = text.text;
  layout.fontSize = text.fontSize;
  layout.bold = text.bold;
  layout.width = rectSize.x;
  layout.height = rectSize.y;
  layout.scale = textScale_;
  layout.pixelsPerUnit = pixelsPerUnit;
  layout.drawnSize = DrawnSize(text, rectSize, pixelsPerUnit);
  Wrap(DecodeUtf8(text.text), layout.drawnSize, text.bold, rectSize, layout.lines);
  layout.lineWidths.clear();
  for (const std::u32string& line : layout.lines)
    layout.lineWidths.push_back(LineWidth(line, layout.drawnSize, text.bold));
  return layout;
}

Vector2 UiBatcher::TextBlock(const Text& text, float width) const {
  std::vector<std::u32string> lines;
  Wrap(DecodeUtf8(text.text), text.fontSize, text.bold, {width, std::numeric_limits<float>::max()}, lines);
  const UiAtlas::FontMetrics& m = atlas_.metrics(text.bold);
  const float lineHeight = (m.ascent - m.descent + m.lineGap) * text.fontSize / UiAtlas::kBakeSize;
  float widest = 0.f;
  for (const std::u32string& line : lines) widest = std::max(widest, LineWidth(line, text.fontSize, text.bold));
  return {widest, lineHeight * static_cast<float>(lines.size())};
}

void UiBatcher::AddText(const Text& text, const Vector3 corners[4], Vector2 rectSize,
                        std::vector<UiVertex>& out) const {
  if (!atlas_.hasFont() || text.text.empty() || rectSize.x <= 1e-4f || rectSize.y <= 1e-4f) return;
  if (!std::isfinite(text.fontSize) || text.fontSize <= 0.f) return;
  const Color c = text.drawnColor();
  if (c.a <= 0.f) return;
  const Frame f = FrameOf(corners);
  const UiAtlas::FontMetrics& m = atlas_.metrics(text.bold);
  // Labels change far less often than they are drawn: their lines are laid out once per change.
  // The canvas's own scale: a label that pops or pulses keeps its size through the motion.
  const TextLayout& layout = LayOut(text, rectSize, leastPixels_ > 0.f ? canvasScale_ : 0.f);
  const float scale = layout.drawnSize / UiAtlas::kBakeSize;
  const std::vector<std::u32string>& lines = layout.lines;

  const float lineHeight = (m.ascent - m.descent + m.lineGap) * scale;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  const int anchor = static_cast<int>(text.alignment);
  const int row = anchor / 3, column = anchor % 3;  // row 0 upper, column 0 left
  float top = rectSize.y;
  if (row == 1) top = rectSize.y * 0.5f + blockHeight * 0.5f;
  if (row == 2) top = blockHeight;
  for (size_t i = 0; i < lines.size(); ++i) {
    const float width = layout.lineWidths[i];
    float pen = 0.f;
    if (column == 1) pen = (rectSize.x - width) * 0.5f;
    if (column == 2) pen = rectSize.x - width;
    const float baseline = top - lineHeight * static_cast<float>(i) - m.ascent * scale;
    for (char32_t cp : lines[i]) {
      const UiAtlas::Glyph* g = atlas_.FindGlyph(cp, text.bold);
      if (!g) continue;
      if (g->x1 > g->x0) {
        const Vector2 p0{(pen + g->x0 * scale) / rectSize.x, (baseline - g->y1 * scale) / rectSize.y};
        const Vector2 p1{(pen + g->x1 * scale) / rectSize.x, (baseline - g->y0 * scale) / rectSize.y};
        // Glyph rows run top-down in the atlas: the quad's top takes v0.
        const UiAtlas::Sprite s{g->u0, g->v0, g->u1, g->v1, false};
        PushQuad(out, f, p0, p1, {0.f, 0.f}, {1.f, 1.f}, s, c);
      }
      pen += g->advance * scale;
    }
  }
}

// Walks a canvas in drawing order (parents before children, siblings in order), carrying down
// the elements above with the rectangle each is laid out in, so every element is laid out once
// and placed without a search up the tree.
void UiBatcher::Walk(const Canvas& root, Transform& node, Rect parentRect, std::vector<UiVertex>& out) {
  GameObject& object = node.gameObject();
  if (!object.activeInHierarchy()) return;
  const bool isRoot = &node == &root.transform();
  // A nested canvas that is switched off hides its part of the tree, as it does from presses.
  if (!isRoot) {
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->enabled()) return;
  }
  const RectTransform* element = object.GetComponent<RectTransform>();
  Rect rect = parentRect;
  if (element) {
    rect = isRoot ? element->RectIn(parentRect) : element->AnchoredRectIn(parentRect);
    if (!isRoot) chain_.push_back({element, parentRect});
  }
  object.ForEachComponent<Graphic>([&](Graphic& graphic) {
    if (!graphic.isActiveAndEnabled() || !element) return;
    // Own coordinates to the scene: up through the elements above, then the canvas's plane.
    auto toWorld = [&](Vector2 local) {
      for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) local = it->element->LocalToParent(local, it->parent);
      return root.RootToWorld(local);
    };
    const Vector3 corners[4] = {toWorld({rect.xMin(), rect.yMin()}), toWorld({rect.xMin(), rect.yMax()}),
                                toWorld({rect.xMax(), rect.yMax()}), toWorld({rect.xMax(), rect.yMin()})};
    if (auto* image = ComponentCast<Image>(&graphic)) {
      AddImage(*image, corners, out);
    } else if (auto* text = ComponentCast<Text>(&graphic)) {
      AddText(*text, corners, {rect.width, rect.height}, out);
    }
  });
  for (Transform* child : node.children()) Walk(root, *child, rect, out);
  if (element && !isRoot) chain_.pop_back();
}

void UiBatcher::Build(Engine& engine, Batches& out) {
  out.clear();
  ++frame_;
  overlays_.clear();
  // World labels grow with the text size through their own scale (the game keeps them
  // readable from the camera): only the overlay's labels are sized here.
  textScale_ = 1.f;
  leastPixels_ = 0.f;
  engine.ForEachObjectOfType<Canvas>([&](Canvas& canvas) {
    if (!canvas.isActiveAndEnabled() || !canvas.isRootCanvas()) return true;
    if (canvas.renderMode == Canvas::RenderMode::WorldSpace) {
      Draw(canvas, out.world);
      return true;
    }
    // In order of sortingOrder, equal orders as they come: an insertion after its equals keeps
    // that order without the buffer a stable sort would allocate every frame.
    const auto after = std::upper_bound(overlays_.begin(), overlays_.end(), canvas.sortingOrder,
                                        [](int order, const Canvas* c) { return order < c->sortingOrder; });
    overlays_.insert(after, &canvas);
    return true;
  });
  textScale_ = engine.textScale;
  leastPixels_ = kLeastOverlayPixels;
  for (Canvas* canvas : overlays_) Draw(*canvas, out.overlay);
  if (frame_ % 300 == 0) {
    // Forget the labels not drawn lately (gone, or hidden).
    std::erase_if(layouts_, [&](const auto& entry) { return entry.second.usedFrame != frame_; });
  }
}

void UiBatcher::Draw(Canvas& canvas, std::vector<UiVertex>& out) {
  chain_.clear();
  canvasScale_ = canvas.scaleFactor();
  Walk(canvas, canvas.transform(), {}, out);
}

}  // namespace engine
