/*
 * Creates the objects that prefabs and the scene are put together from, in two families. Placed
 * sets a local position, and the parts, models, solid blocks and world-space pieces are built on
 * it; Element sets anchors on the UI layer, and labels, buttons and panel windows are built on
 * that. Each helper attaches its object at once and returns it, or its main component, for the
 * caller to fill in further.
 */
#include "game/level/prefab_parts.h"

#include "engine/core/mesh_renderer.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/rect_transform.h"
#include "game/engine_names.h"
#include "game/level/layers.h"

namespace lido::prefab {

namespace {

// With a null parent the object sits at the root, where the local position is also the world
// position.
GameObject& Placed(GameObject* parent, const std::string& name, Vector3 at) {
  GameObject& part = GameObject::Create(name, parent);
  part.transform().localPosition = at;
  return part;
}

// Only the pointer is moved into the renderer, so many objects can share one mesh.
GameObject& Drawn(GameObject& part, std::shared_ptr<Mesh> mesh) {
  part.AddComponent<MeshRenderer>().mesh = std::move(mesh);
  return part;
}

}  // namespace

GameObject& Part(GameObject& parent, const std::string& name, Vector3 at) { return Placed(&parent, name, at); }

GameObject& Part(const std::string& name, Vector3 at) { return Placed(nullptr, name, at); }

GameObject& Model(GameObject& parent, const std::string& name, Vector3 at, std::shared_ptr<Mesh> mesh) {
  return Drawn(Part(parent, name, at), std::move(mesh));
}

GameObject& Model(const std::string& name, Vector3 at, std::shared_ptr<Mesh> mesh) {
  return Drawn(Part(name, at), std::move(mesh));
}

// The object's own position is the centre of the block. One 2 high that stands on the parent's
// floor therefore needs a centre at y = 1.
GameObject& Solid(GameObject& parent, const std::string& name, Vector3 center, Vector3 size) {
  GameObject& part = Part(parent, name, center);
  part.layer = Layers::Obstacle;
  part.AddComponent<BoxCollider>().size = size;
  part.AddComponent<NavObstacle>();
  return part;
}

GameObject& WorldCanvas(GameObject& parent, const std::string& name, Vector3 at, Vector2 size) {
  GameObject& canvas = Part(parent, name, at);
  canvas.AddComponent<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
  canvas.AddComponent<RectTransform>().sizeDelta = size;
  return canvas;
}

// Unlike Element it sets neither the UI layer nor anchors.
GameObject& WorldElement(GameObject& parent, const std::string& name, Vector2 size) {
  GameObject& element = Part(parent, name, {});
  element.AddComponent<RectTransform>().sizeDelta = size;
  return element;
}

// Equal anchors make `size` the full size instead of a stretch, and the middle pivot makes
// `position` the place of the centre. Anchor {0.5, 1} with position {0, -100} puts the centre 100
// units below the middle of the parent's top edge.
GameObject& Element(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject& object = GameObject::Create(name, &parent);
  object.layer = Layers::UI;
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = anchor;
  rect.anchorMax = anchor;
  rect.pivot = {0.5f, 0.5f};
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return object;
}

Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vector2 anchor, Vector2 position,
            float fontSize, Vector2 size) {
  GameObject& object = Element(parent, name, anchor, position, size);
  auto& label = object.AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.raycastTarget = false;
  return label;
}

Button& TextButton(GameObject& parent, const std::string& name, const std::string& text, Vector2 anchor,
                   Vector2 position, Vector2 size, Color color) {
  GameObject& object = Element(parent, name, anchor, position, size);
  auto& image = object.AddComponent<Image>();
  image.color = color;
  image.sprite = "rounded";
  auto& button = object.AddComponent<Button>();
  button.targetGraphic = &image;
  // The letters take 42% of the height, so a button 100 high gets size 42. An empty text makes no
  // label, which leaves the face free for the caller's own content.
  if (!text.empty()) Label(object, "label", text, {0.5f, 0.5f}, {}, size.y * 0.42f, size);
  return button;
}

GameObject& PanelWindow(GameObject& parent, const std::string& name, const std::string& title, Vector2 size) {
  // The position is that of the centre, so half the height is taken off as well. A window 400 high
  // sits at -190 - 200 = -390, which puts its top edge at kPanelTop.
  GameObject& window = Element(parent, name, {0.5f, 1.f}, {0.f, -kPanelTop - size.y * 0.5f}, size);
  Image& ground = window.AddComponent<Image>();
  ground.color = kPanelColor;
  ground.sprite = "rounded";
  ground.raycastTarget = false;
  // The title box is 140 narrower than the window, leaving 70 free on each side, and runs from 20
  // to 130 units below its top edge.
  if (!title.empty()) Label(window, "title", title, {0.5f, 1.f}, {0.f, -75.f}, 54.f, {size.x - 140.f, 110.f});
  return window;
}

}  // namespace lido::prefab
