#pragma once

#include <string_view>

#include "engine/core/object.h"

namespace engine {

class Component;
class GameObject;

// A reference the scene must wire, tested where it is used: a missing one is never silent.
// The first time a component finds the field empty one error line
// names the object, the component and the field, and the caller skips what needed it:
//
//   if (!Wired(target, *this, "target")) return;
//
// References that the scene may leave out to be missing stay plain `if (x)` tests.
bool Wired(const void* target, const Component& holder, std::string_view field);

// A Ref whose target the game has since destroyed (the trigger of a bought price tag) was
// wired: it is false without a line, as a plain test of the Ref would be.
template <class T>
bool Wired(const Ref<T>& target, const Component& holder, std::string_view field) {
  if (target.destroyed()) return false;
  return Wired(static_cast<const void*>(target.get()), holder, field);
}

// Shows or hides a wired object; a missing one is reported as Wired() does.
void SetActiveWired(const Ref<GameObject>& object, bool value, const Component& holder, std::string_view field);

}  // namespace engine
