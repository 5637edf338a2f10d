#include "engine/core/wiring.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/engine_module.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// What this engine has already reported, so a field tested every frame logs one line, not one a
// frame. The holder's life token is kept, so a new component never inherits an old one's entry.
class WiringReport : public EngineModule {
 public:
  bool FirstTime(const Component& holder, std::string_view field) {
    return reported_.emplace(holder.lifeToken(), std::string(field)).second;
  }

 private:
  std::set<std::pair<std::shared_ptr<LifeToken>, std::string>> reported_;
};

// "Door" for game::Door: the class as its developer writes it, without its namespace.
std::string ClassName(const Component& holder) {
  const char* mangled = typeid(holder).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  const size_t scope = name.rfind("::");
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace

bool Wired(const void* target, const Component& holder, std::string_view field) {
  if (target) return true;
  if (Engine::HasCurrent()) {
    Engine& engine = Engine::Current();
    auto* report = engine.GetModule<WiringReport>();
    if (!report) report = &engine.AddModule<WiringReport>();
    if (!report->FirstTime(holder, field)) return false;
  }
  Log::Error("missing wiring: " + ClassName(holder) + "." + std::string(field) + " on '" + holder.gameObject().name +
             "' is not set");
  return false;
}

void SetActiveWired(const Ref<GameObject>& object, bool value, const Component& holder, std::string_view field) {
  if (Wired(object, holder, field)) object->SetActive(value);
}

}  // namespace engine
