#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/clip_recipe.h"

namespace engine {

// A mono sound at the library's sample rate.
struct AudioClip {
  std::string name;
  std::vector<float> samples;
  int sampleRate = 44100;
  float length() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

// The sounds the game registers, synthesized at start-up from their recipes.
class ClipLibrary {
 public:
  explicit ClipLibrary(int sampleRate = 44100, const std::vector<ClipRecipe>& recipes = {});
  // Null for a name the library does not have.
  std::shared_ptr<const AudioClip> Find(const std::string& name) const;
  std::vector<std::string> names() const;
  int sampleRate() const { return sampleRate_; }

 private:
  int sampleRate_;
  std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace engine
