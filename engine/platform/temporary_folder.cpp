/*
 * Creates a uniquely named folder on construction and deletes its whole tree on destruction.
 */
#include "engine/platform/temporary_folder.h"

#include <cassert>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

TemporaryFolder::TemporaryFolder() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "temp-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so it needs a writable string.
  char* made = mkdtemp(pattern.data());
  assert(made && "cannot create a temporary folder");
  if (made) path_ = made;
}

TemporaryFolder::~TemporaryFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  // The error_code overload reports failure without throwing from the destructor.
  std::filesystem::remove_all(path_, ec);
}

}  // namespace engine
