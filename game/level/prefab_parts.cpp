#include "game/level/prefab_parts.h"

#include "engine/core/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/level/layers.h"

namespace lido::prefab {

GameObject& Part(const std::string& name, GameObject& parent, Vector3 at) {
  GameObject& part = GameObject::Create(name, &parent);
  part.transform().localPosition = at;
  return part;
}

GameObject& Model(const std::string& name, GameObject& parent, Vector3 at, std::shared_ptr<Mesh> mesh) {
  GameObject& part = Part(name, parent, at);
  part.AddComponent<MeshRenderer>().mesh = std::move(mesh);
  return part;
}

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

}  // namespace lido::prefab
