#pragma once

#include <string_view>
#include <unordered_map>

#include "engine/core/component.h"

namespace lido {

// A character's animation parameters, addressed by hashed names. The game writes them; the
// renderer reads them to pose the character. Parameters never written read as 0 or false.
class Animator : public Component {
 public:
  // The same name always gives the same id, on every run and machine.
  static int StringToHash(std::string_view name);

  bool enabled = true;

  void SetFloat(int id, float value) { floats_[id] = value; }
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }

  void SetInteger(int id, int value) { integers_[id] = value; }
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  int GetInteger(int id) const;
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }

  void SetBool(int id, bool value) { bools_[id] = value; }
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  bool GetBool(int id) const;
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

 private:
  std::unordered_map<int, float> floats_;
  std::unordered_map<int, int> integers_;
  std::unordered_map<int, bool> bools_;
};

}  // namespace lido
