#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Creates a file that must not exist yet (screenshots): never through a symbolic link and never
// over anything already there, so a picture or a link planted beside a script stays as it was.
class NewFile {
 public:
  // True when `file` was created and holds `bytes`. False, with the reason in `error`, when
  // the name is taken (by a file, a link or anything else) or the writing fails; a file that
  // could not be written whole is removed again.
  static bool Write(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr);
};

}  // namespace engine
