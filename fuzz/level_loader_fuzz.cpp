// Feeds arbitrary text to the level loader. It must refuse or accept it without crashing,
// hanging or allocating without bound, and whatever it refuses it refuses with a reason.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/level/level_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const lido::LevelLoader::Result result = lido::LevelLoader::Parse(text);
  if (!result && result.error.empty()) std::abort();
  return 0;
}
