/*
 * Vets the output paths of a run before anything is written and reports the first problem as text,
 * or an empty string. Each named option first passes the checks against the file system, the data
 * folders and the level file, then its resolved path is compared with those already accepted.
 * Paths are resolved first, so different spellings of one place count as the same.
 */
#include "tools/lido/options_files.h"

#include <system_error>

namespace lido {
namespace {

namespace fs = std::filesystem;

// The file as the system will write it: through symbolic links, from the root.
fs::path Resolved(const fs::path& file) {
  std::error_code ec;
  // weakly_canonical accepts a path whose last parts do not exist yet, which is normal for an
  // output file.
  const fs::path resolved = fs::weakly_canonical(fs::absolute(file, ec), ec);
  return ec ? fs::absolute(file) : resolved;
}

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // equivalent needs both folders to exist and compares the folders themselves, not their
  // spelling; otherwise the resolved paths decide.
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  return Resolved(a) == Resolved(b);
}

std::string CheckOne(const std::string& option, const fs::path& file, const std::vector<fs::path>& dataFolders,
                     const fs::path& levelFile) {
  std::error_code ec;
  const fs::path target = Resolved(file);
  // Taken from the resolved path, since a bare name such as out.json has an empty parent.
  const fs::path folder = target.parent_path();
  if (!fs::is_directory(folder, ec)) return option + ": the folder " + folder.string() + " does not exist";
  if (fs::is_directory(target, ec)) return option + ": " + file.string() + " is a folder, not a file";
  for (const fs::path& data : dataFolders) {
    if (!data.empty() && SameFolder(folder, data)) {
      return option + ": " + file.string() + " is in the data folder " + data.string() +
             ", which holds the save, the settings and the log; write it somewhere else";
    }
  }
  // A target that does not exist yet cannot be the level, and equivalent would report an error for
  // it.
  if (!levelFile.empty() && fs::exists(target, ec) && fs::equivalent(target, levelFile, ec)) {
    return option + ": " + file.string() + " is the level file";
  }
  return "";
}

}  // namespace

std::string CheckOutputFiles(const Options& options, const std::vector<fs::path>& dataFolders,
                             const fs::path& levelFile) {
  const std::pair<const char*, const std::string*> outputs[] = {{"--summary", &options.summary},
                                                                {"--report", &options.report},
                                                                {"--screenshot", &options.screenshot},
                                                                {"--record-input", &options.recordInput}};
  std::vector<std::pair<const char*, fs::path>> checked;
  for (const auto& [option, file] : outputs) {
    if (file->empty()) continue;
    if (std::string problem = CheckOne(option, *file, dataFolders, levelFile); !problem.empty()) return problem;
    const fs::path target = Resolved(*file);
    for (const auto& [other, otherTarget] : checked) {
      // With out.json for --summary and ./out.json for --report, both resolve to one path and the
      // second is refused.
      if (otherTarget == target) return std::string(option) + " and " + other + " name the same file " + *file;
    }
    checked.emplace_back(option, target);
  }
  return "";
}

}  // namespace lido
