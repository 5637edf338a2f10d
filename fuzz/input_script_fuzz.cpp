// Feeds arbitrary bytes to the input-script reader, which reads scripts from bug reports and
// anywhere else. It must refuse or accept them without crashing or allocating beyond what the
// bytes hold, say why it refuses, and write back what it accepts as a script it reads the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/input_script.h"
#include "game/engine_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::InputScript::Parsed parsed = engine::InputScript::Parse(text);
  if (!parsed) {
    if (parsed.error.empty() || parsed.error.size() > 300) std::abort();  // says why, briefly
    return 0;
  }
  const std::string written = parsed.script->Text("lido");
  if (!engine::InputScript::IsScriptText(written)) std::abort();
  const engine::InputScript::Parsed again = engine::InputScript::Parse(written);
  if (!again || again.script->Text("lido") != written) std::abort();
  return 0;
}
