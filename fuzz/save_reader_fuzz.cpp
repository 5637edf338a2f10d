// Feeds arbitrary bytes to the save-file reader. It must refuse or accept them without
// crashing, reading out of bounds or allocating beyond what the bytes can hold; and whatever
// it accepts must come back the same when written and read again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/serial/nrbf_reader.h"
#include "engine/serial/nrbf_writer.h"
#include "game/engine_names.h"
#include "game/core/player_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const lido::nrbf::Reader::Result read = lido::nrbf::Reader::Read(bytes);
  if (read) {
    const std::string written = lido::nrbf::Writer::Write(*read.record);
    const lido::nrbf::Reader::Result again = lido::nrbf::Reader::Read(written);
    if (!again || lido::nrbf::Writer::Write(*again.record) != written) std::abort();
  } else if (read.error.empty()) {
    std::abort();  // a refusal always says why
  }

  const lido::PlayerDataParseResult player = lido::PlayerData::Deserialize(bytes);
  if (player) {
    const std::string saved = player.data->Serialize();
    const lido::PlayerDataParseResult reloaded = lido::PlayerData::Deserialize(saved);
    if (!reloaded || reloaded.data->Serialize() != saved) std::abort();
  }
  return 0;
}
