#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/serial/nrbf_record.h"

namespace engine::nrbf {

// Reads a stream holding one class record with primitive members and primitive arrays, such
// as Writer and BinaryFormatter write it. Strict, because the bytes come from a file anyone
// can damage: every length is checked against the bytes that remain, nothing is allocated
// beyond what the stream can hold, records are read in a flat loop (no recursion), and
// anything unknown, mismatched, dangling or left over is refused with the reason.
class Reader {
 public:
  struct Result {
    std::optional<ClassRecord> record;
    // Why the stream was refused, with the byte offset where that was found.
    std::string error;
    // The stream is sound as far as it was read but holds another kind of object than one
    // class of primitive members and primitive arrays (a string, a list, a class with text
    // members...): not damage, just not ours.
    bool foreign = false;
    explicit operator bool() const { return record.has_value(); }
  };

  static Result Read(std::string_view bytes);
};

}  // namespace engine::nrbf
