#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// The translations of one language, read from a GNU message catalogue (.mo, as msgfmt writes
// it). Only plain messages are kept: a catalogue's header entry (the empty message) and plural
// or context entries are not used by the interface.
class MessageCatalogue {
 public:
  // Reads a catalogue's bytes. A file that is not a catalogue, or whose tables point outside it,
  // is refused with the reason in `error`: a damaged file must never be read past its end.
  bool Parse(std::string_view bytes, std::string* error = nullptr);

  // The translation of `message`, or nullptr when the catalogue has none.
  const std::string* Find(std::string_view message) const;

  // The messages whose translation is the message itself.
  std::vector<std::string> SameAsOriginal() const;

  size_t size() const { return translations_.size(); }
  bool empty() const { return translations_.empty(); }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> translations_;
};

}  // namespace engine
