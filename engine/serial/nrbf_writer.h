#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/nrbf_record.h"

namespace engine::nrbf {

// Writes one class record as BinaryFormatter does: header (root id 1), the library (id 2),
// the class with members and types (id 1), the member values with a MemberReference for each
// present array and ObjectNull for each absent one, then the arrays in member order with ids
// 3, 4, 5... and the message end.
class Writer {
 public:
  static std::string Write(const ClassRecord& record);
  // The same into `bytes`, which keeps its room from one write to the next.
  static void Write(const ClassRecord& record, std::string& bytes);
};

}  // namespace engine::nrbf
