#pragma once

#include <span>
#include <string>
#include <string_view>

namespace lido {

// One way to run lido-save: what to type and what it does. Its usage message and its manual
// page both read this table.
struct SaveCommand {
  std::string_view synopsis;  // after "lido-save "
  std::string_view help;
};

std::span<const SaveCommand> SaveCommands();
// What lido-save prints when it is run the wrong way.
std::string SaveUsageText();

}  // namespace lido
