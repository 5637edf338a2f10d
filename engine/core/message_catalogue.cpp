/*
 * Parses a binary message catalogue into a map that owns its strings, and looks messages up in it.
 * Parse checks size, magic number and revision, then reads each pair through Words, which tests
 * offsets against the byte count before reading. A failure leaves the map empty, so a half-read
 * catalogue is not visible to callers.
 */
#include "engine/core/message_catalogue.h"

#include <cstdint>

namespace engine {

namespace {

constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kMagicSwapped = 0xde120495;

// Reverses the four bytes: 0x11223344 becomes 0x44332211.
uint32_t Swap(uint32_t v) { return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24); }

// Reads the catalogue's 32-bit words in the byte order its magic number gives.
class Words {
 public:
  Words(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}

  bool At(uint64_t offset, uint32_t& out) const {
    if (offset + 4 > bytes_.size()) return false;
    uint32_t v = 0;
    // Built byte by byte, lowest first, so the host's byte order and alignment do not matter; the
    // unsigned char cast stops bytes from 0x80 up from being sign-extended.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes_[offset + i])) << (8 * i);
    out = swapped_ ? Swap(v) : v;
    return true;
  }

  // The string whose length and offset stand at `entry` in a table.
  bool String(uint64_t entry, std::string_view& out) const {
    uint32_t length = 0, offset = 0;
    if (!At(entry, length) || !At(entry + 4, offset)) return false;
    // The sum needs 64 bits: in 32 bits, 0xfffffff0 + 0x20 would wrap to 0x10 and pass the test.
    if (static_cast<uint64_t>(offset) + length > bytes_.size()) return false;
    out = bytes_.substr(offset, length);
    return true;
  }

 private:
  std::string_view bytes_;
  bool swapped_;
};

}  // namespace

bool MessageCatalogue::Parse(std::string_view bytes, std::string* error) {
  translations_.clear();
  auto fail = [&](const char* why) {
    translations_.clear();
    if (error) *error = why;
    return false;
  };
  // The header words read below end at byte 20, so those At calls cannot fail.
  if (bytes.size() < 20) return fail("too short for a message catalogue");
  uint32_t magic = 0;
  Words(bytes, false).At(0, magic);
  if (magic != kMagic && magic != kMagicSwapped) return fail("not a message catalogue");
  const Words words(bytes, magic == kMagicSwapped);
  uint32_t revision = 0, count = 0, originals = 0, translations = 0;
  words.At(4, revision);
  words.At(8, count);
  words.At(12, originals);
  words.At(16, translations);
  if ((revision >> 16) > 1) return fail("a message catalogue of an unknown revision");
  for (uint32_t i = 0; i < count; ++i) {
    std::string_view original, translation;
    if (!words.String(originals + 8ull * i, original) || !words.String(translations + 8ull * i, translation)) {
      return fail("the message catalogue's tables point outside the file");
    }
    // The header entry, and plural forms (two messages joined by a NUL), are not interface text.
    if (original.empty() || original.find('\0') != std::string_view::npos) continue;
    if (original.find('\x04') != std::string_view::npos) continue;  // a message with a context
    // Copies both strings, so the map does not depend on `bytes` afterwards; for a repeated
    // original the first translation stays.
    translations_.emplace(std::string(original), std::string(translation));
  }
  return true;
}

// The pointer is valid until the next Parse, which clears the map.
const std::string* MessageCatalogue::Find(std::string_view message) const {
  const auto it = translations_.find(message);
  return it == translations_.end() ? nullptr : &it->second;
}

std::vector<std::string> MessageCatalogue::SameAsOriginal() const {
  std::vector<std::string> out;
  for (const auto& [original, translation] : translations_) {
    if (original == translation) out.push_back(original);
  }
  return out;
}

}  // namespace engine
