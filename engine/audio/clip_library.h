#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lido {

// A mono sound at the library's sample rate.
struct AudioClip {
  std::string name;
  std::vector<float> samples;
  int sampleRate = 44100;
  float length() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

// How to make one clip: its name, its length and the sample at each moment (seconds from its
// start, -1..1). A voice is called in order from t = 0, so it may keep state between samples.
struct ClipRecipe {
  std::string name;
  float seconds = 0.f;
  std::function<float(float t)> voice;
};

// The game's sounds, synthesized at start-up from the recipes the game hands in.
class ClipLibrary {
 public:
  explicit ClipLibrary(const std::vector<ClipRecipe>& recipes = {}, int sampleRate = 44100);
  // Null for a name the library does not have.
  std::shared_ptr<const AudioClip> Find(const std::string& name) const;
  std::vector<std::string> names() const;
  int sampleRate() const { return sampleRate_; }

 private:
  int sampleRate_;
  std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace lido
