#include "engine/platform/install_folder.h"

#include <system_error>

namespace engine {

std::filesystem::path InstallFolder::ProgramFolder() {
  std::error_code ec;
  // The browser build has no /proc: its files lie under the working directory instead.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return program.parent_path();
}

std::filesystem::path InstallFolder::Find(const std::filesystem::path& relative) {
  const std::filesystem::path program = ProgramFolder();
  if (program.empty()) return {};
  const std::filesystem::path folder = (program / relative).lexically_normal();
  std::error_code ec;
  return std::filesystem::is_directory(folder, ec) ? folder : std::filesystem::path();
}

}  // namespace engine
