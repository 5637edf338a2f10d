/*
 * Holds the table of lido-save's commands and builds the usage text from its synopses alone, one
 * line per command in table order.
 */
#include "tools/lido_save/save_commands.h"

namespace lido {
namespace {

const SaveCommand kCommands[] = {
    {"show FILE", "print the save's record as JSON"},
    {"write [--level LEVEL] FILE < record.json",
     "read such JSON on standard input and write the save file; values the club cannot hold are\n"
     "brought into the ranges of the level (the game's own unless --level names another), one line each"},
    {"list FILE", "list the save, its older generations and its damaged copies"},
    {"beaches FOLDER", "list the beaches of a data folder: which are open and played, and each one's save"},
};

}  // namespace

// The span points at the constant table, so it stays valid while the program runs.
std::span<const SaveCommand> SaveCommands() { return kCommands; }

std::string SaveUsageText() {
  std::string text;
  for (const SaveCommand& command : kCommands) {
    // Both prefixes are 17 characters long, so the synopses line up.
    text += (text.empty() ? "usage: lido-save " : "       lido-save ") + std::string(command.synopsis) + "\n";
  }
  return text;
}

}  // namespace lido
