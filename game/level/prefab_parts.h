#pragma once

#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/mesh.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "game/engine_names.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace lido {}  // namespace lido

// Small building steps the prefabs and the club's scene share. Each takes the parent first
// (left out for an object at the scene's root), then the new object's name, then where it goes
// and what it is.
namespace lido::prefab {

// An empty child at a local position; without a parent, an object at the root of the scene.
GameObject& Part(GameObject& parent, const std::string& name, Vector3 at);
GameObject& Part(const std::string& name, Vector3 at);
// A child drawn with the mesh; without a parent, at the root of the scene.
GameObject& Model(GameObject& parent, const std::string& name, Vector3 at, std::shared_ptr<Mesh> mesh);
GameObject& Model(const std::string& name, Vector3 at, std::shared_ptr<Mesh> mesh);
// A solid block on the obstacle layer that stops the character and is carved out of the
// navigation mesh, so guests and helpers walk round it: centre and size in the parent's frame.
GameObject& Solid(GameObject& parent, const std::string& name, Vector3 center, Vector3 size);
// A world-space canvas at a local position, a box of the given size in metres; the labels and
// icons that hang over objects of the club.
GameObject& WorldCanvas(GameObject& parent, const std::string& name, Vector3 at, Vector2 size);
// A part of a world-space canvas, centred in its parent, a box of the given size in metres.
GameObject& WorldElement(GameObject& parent, const std::string& name, Vector2 size);
// An interface element on the UI layer, anchored at one point of its parent and centred there.
GameObject& Element(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size);
// A text label that takes no presses, centred in its box.
Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vector2 anchor, Vector2 position,
            float fontSize, Vector2 size = {900.f, 140.f});
// A rounded button of the given colour with a label across it.
Button& TextButton(GameObject& parent, const std::string& name, const std::string& text, Vector2 anchor,
                   Vector2 position, Vector2 size, Color color);
// Where panels hang, in canvas units from the top of the screen: under the money counter and
// above the character, so the player sees where they walk and the joystick starts below.
constexpr float kPanelTop = 190.f;
const Color kPanelColor{0.1f, 0.3f, 0.45f, 0.92f};
// A panel window hanging from kPanelTop with its title along the top. Its ground takes no
// presses, so a press beside its buttons still steers the character.
GameObject& PanelWindow(GameObject& parent, const std::string& name, const std::string& title, Vector2 size);

}  // namespace lido::prefab
