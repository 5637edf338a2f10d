#include "engine/audio/clip_library.h"

#include <algorithm>

namespace lido {

namespace {

std::shared_ptr<const AudioClip> Make(const ClipRecipe& recipe, int rate) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = recipe.name;
  clip->sampleRate = rate;
  const size_t n = static_cast<size_t>(std::max(0.f, recipe.seconds) * static_cast<float>(rate));
  clip->samples.resize(n);
  std::function<float(float)> voice = recipe.voice;
  for (size_t i = 0; i < n && voice; ++i) {
    clip->samples[i] = std::clamp(voice(static_cast<float>(i) / static_cast<float>(rate)), -1.f, 1.f);
  }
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

ClipLibrary::ClipLibrary(const std::vector<ClipRecipe>& recipes, int sampleRate) : sampleRate_(sampleRate) {
  for (const ClipRecipe& recipe : recipes) clips_[recipe.name] = Make(recipe, sampleRate);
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

}  // namespace lido
