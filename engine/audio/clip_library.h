#pragma once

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

// The game's sounds, synthesized at start-up: "coin" (pick-up), "click" (button), "win"
// (level won), "wobble", "wobble1" to "wobble3" (soft wobbles), "wash" (a soft loop).
class ClipLibrary {
 public:
  explicit ClipLibrary(int sampleRate = 44100);
  // Null for a name the library does not have.
  std::shared_ptr<const AudioClip> Find(const std::string& name) const;
  std::vector<std::string> names() const;
  int sampleRate() const { return sampleRate_; }

 private:
  int sampleRate_;
  std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace lido
