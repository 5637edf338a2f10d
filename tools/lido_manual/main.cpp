// lido-manual: writes the manual pages lido.6 and lido-save.6 into a folder, at build time.
//   lido-manual FOLDER VERSION DATE

#include <filesystem>
#include <iostream>
#include <string>

#include "engine/platform/atomic_file.h"
#include "game/engine_names.h"
#include "tools/lido_manual/manual_page.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: lido-manual FOLDER VERSION DATE\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::string version = argv[2], date = argv[3];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (const auto& [name, text] : {std::pair{"lido.6", lido::ManualPage::Lido(version, date)},
                                   std::pair{"lido-save.6", lido::ManualPage::LidoSave(version, date)}}) {
    std::string error;
    if (!engine::AtomicFile::Write((folder / name).string(), text, &error)) {
      std::cerr << "lido-manual: " << error << "\n";
      return 1;
    }
  }
  return 0;
}
