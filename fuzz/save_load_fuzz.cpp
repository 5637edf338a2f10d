// Feeds a save through the game's whole start-up on the real level: the save file is read, the
// values are kept within the club's ranges, the seat registry restores zones and loungers, the
// settings take the values and hire the helpers, the tutorial is restored; then the loading
// screen finishes and the game quits, which saves. None of it may crash, hang or leak, whatever the save holds.
//
// Input that reads as a save is used as it is; any other input fills a record member by member
// (so that the fuzzer reaches the values, not only the file format).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/scoped_data_folder.h"
#include "game/engine_names.h"
#include "game/core/player_data.h"
#include "game/core/save_file.h"
#include "game/level/club_scene.h"
#include "game/level/level_loader.h"

namespace {

const lido::Level& BeachClub() {
  static const lido::Level level = [] {
    const lido::LevelLoader::Result result = lido::LevelLoader::Load(LIDO_SOURCE_DIR "/assets/levels/beach_club.json");
    if (!result) std::abort();
    return *result.level;
  }();
  return level;
}

// Takes the bytes in order; past their end everything reads as 0.
class Bytes {
 public:
  explicit Bytes(std::string_view bytes) : bytes_(bytes) {}
  template <class T>
  T Next() {
    T value{};
    const size_t n = std::min(sizeof value, bytes_.size() - at_);
    std::memcpy(&value, bytes_.data() + at_, n);
    at_ += n;
    return value;
  }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

void Fill(Bytes& in, bool& v) { v = in.Next<uint8_t>() & 1; }
void Fill(Bytes& in, int32_t& v) { v = in.Next<int32_t>(); }
void Fill(Bytes& in, float& v) { v = in.Next<float>(); }
template <class T>
void Fill(Bytes& in, std::optional<std::vector<T>>& v) {
  const uint8_t length = in.Next<uint8_t>();
  if (length == 0xFF) return v.reset();
  v.emplace();
  for (uint8_t i = 0; i < length; ++i) {
    T element{};
    Fill(in, element);
    v->push_back(element);
  }
}

std::string SaveBytes(std::string_view input) {
  if (lido::PlayerData::Deserialize(input)) return std::string(input);
  lido::PlayerData record;
  Bytes in(input);
  lido::PlayerData::ForEachMember([&](const char*, auto& member) { Fill(in, member); }, record);
  return record.Serialize();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::ScopedDataFolder folder;
  static engine::LogCapture quiet;
  quiet.Clear();
  const std::string bytes = SaveBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!engine::AtomicFile::Write(lido::SaveFile().path(), bytes)) std::abort();
  {
    engine::Engine engine;
    lido::ClubScene club = lido::BuildClubScene(engine, BeachClub());
    // The restore runs at the end of the third frame, the loading bar fills over five more.
    for (int frame = 0; frame < 12; ++frame) engine.Frame(1.f / 60.f);
    engine.ApplicationQuit();
  }
  // Whatever was loaded, the game saved a record it can read back.
  if (!lido::SaveFile().Read()) std::abort();
  return 0;
}
