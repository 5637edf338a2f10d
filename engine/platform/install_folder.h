#pragma once

#include <filesystem>

namespace engine {

// The files a program was installed with, found from the folder of the running program, so an
// installed game plays from any working directory and under any prefix it was installed to.
class InstallFolder {
 public:
  // The folder of the running program; empty where the system does not say.
  static std::filesystem::path ProgramFolder();
  // ProgramFolder()/relative (such as ../share/games/NAME) when that is a folder; else empty.
  static std::filesystem::path Find(const std::filesystem::path& relative);
};

}  // namespace engine
