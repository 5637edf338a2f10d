#include "engine/audio/clip_library.h"

#include <algorithm>
#include <cassert>
#include <functional>

namespace engine {

namespace {

using Voice = std::function<float(float t)>;

// Takes the voice by value: a voice may keep state (a noise source), and each clip starts it afresh.
std::shared_ptr<const AudioClip> Make(const std::string& name, int rate, float seconds, Voice voice) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = rate;
  const size_t n = static_cast<size_t>(seconds * static_cast<float>(rate));
  clip->samples.resize(n);
  for (size_t i = 0; i < n; ++i) clip->samples[i] = voice(static_cast<float>(i) / static_cast<float>(rate));
  // Short fades at both ends, so no clip starts or stops with a click.
  const size_t fade = std::min(n / 2, static_cast<size_t>(rate / 200));
  for (size_t i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fade);
    clip->samples[i] *= g;
    clip->samples[n - 1 - i] *= g;
  }
  return clip;
}

}  // namespace

ClipLibrary::ClipLibrary(int sampleRate, const std::vector<ClipRecipe>& recipes) : sampleRate_(sampleRate) {
  for (const ClipRecipe& recipe : recipes) {
    assert(recipe.voice && "a clip needs a voice");
    clips_[recipe.name] = Make(recipe.name, sampleRate, recipe.seconds, recipe.voice);
  }
}

std::shared_ptr<const AudioClip> ClipLibrary::Find(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> ClipLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [name, clip] : clips_) out.push_back(name);
  return out;
}

}  // namespace engine
