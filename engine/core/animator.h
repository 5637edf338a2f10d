#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace engine {

// A character's animation parameters, addressed by hashed names. The game writes them; the
// renderer reads them to pose the character. Parameters never written read as 0 or false.
class Animator : public Component {
 public:
  // The same name always gives the same id, on every run and machine.
  static int StringToHash(std::string_view name);

  bool enabled = true;

  void SetFloat(int id, float value) { floats_.Set(id, value); }
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  float GetFloat(int id) const { return floats_.Get(id); }
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }

  void SetInteger(int id, int value) { integers_.Set(id, value); }
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  int GetInteger(int id) const { return integers_.Get(id); }
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }

  void SetBool(int id, bool value) { bools_.Set(id, value); }
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  bool GetBool(int id) const { return bools_.Get(id); }
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

 private:
  // A character has a handful of parameters of each kind: a short list, looked through, with
  // room for them from the start, so that a character taken from its pool and set for the
  // first time allocates nothing.
  template <class T>
  class Values {
   public:
    Values() { entries_.reserve(kRoom); }
    void Set(int id, T value) {
      for (auto& [key, held] : entries_) {
        if (key == id) {
          held = value;
          return;
        }
      }
      entries_.emplace_back(id, value);
    }
    T Get(int id) const {
      for (const auto& [key, held] : entries_) {
        if (key == id) return held;
      }
      return T{};
    }

   private:
    static constexpr size_t kRoom = 4;
    std::vector<std::pair<int, T>> entries_;
  };

  Values<float> floats_;
  Values<int> integers_;
  Values<bool> bools_;
};

}  // namespace engine
