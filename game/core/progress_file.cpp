/*
 * Turns the club's progress into JSON text and back, and keeps one copy of it in memory for the
 * current data folder. The first access, or one after the folder's generation has changed, goes
 * through Read, which parses the file or, failing that, rebuilds a rougher progress from which
 * beaches have saves. Callers change that shared copy in place, and nothing reaches the disk until
 * WriteCurrent. The status of the last read stays beside the copy because it decides whether
 * writing is allowed.
 */
#include "game/core/progress_file.h"

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/web_storage.h"
#include "game/engine_names.h"
#include "game/core/save_file.h"

namespace lido {

namespace {

using json = nlohmann::json;

// A value of the wrong type counts as missing, so the null written by OrNull comes back as
// nothing. Whole numbers are accepted too.
std::optional<double> OptionalNumber(const json& j, const char* key) {
  const auto at = j.find(key);
  if (at == j.end() || !at->is_number()) return std::nullopt;
  return at->get<double>();
}

json OrNull(const std::optional<double>& value) { return value ? json(*value) : json(nullptr); }

// A number of seconds or money a minute the game could have written: finite and not negative.
bool Plausible(double value) { return value >= 0 && value < 1e12; }

// Local time to the second, so two files set aside within one second get the same stamp; KeepAside
// tells them apart.
std::string Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Moves the file to a new dated name beside it, never over an older one.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, std::string& error) {
  const std::string base = file.string() + ProgressFile::kBadSuffix + Stamp();
  std::error_code ec;
  // The plain dated name is tried first, then -1 to -99. A failed rename ends the search at once.
  for (int n = 0; n < 100; ++n) {
    std::filesystem::path aside = n == 0 ? base : base + "-" + std::to_string(n);
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
      error = ec.message();
      return std::nullopt;
    }
    return aside;
  }
  error = "no free name beside it";
  return std::nullopt;
}

// `loaded` marks the first use, since the folder's generation alone could equal the initial 0.
struct Kept {
  ProgressFile::ReadResult read;
  unsigned folderGeneration = 0;
  bool loaded = false;
};

// A new folder generation replaces the whole content, including changes not yet written. The
// object itself is static, so references to it stay valid, but those to its beaches do not.
Kept& KeptProgress() {
  static Kept kept;
  if (!kept.loaded || kept.folderGeneration != DataFolder::generation()) {
    kept.read = ProgressFile::Read();
    kept.folderGeneration = DataFolder::generation();
    kept.loaded = true;
  }
  return kept;
}

}  // namespace

ProgressFile::Beach& ProgressFile::Progress::Open(int number) {
  for (Beach& beach : beaches) {
    if (beach.number == number) return beach;
  }
  // Adding and sorting both move entries, so the new one is looked up again by number. For the
  // same reason, a reference from an earlier Open must not be used after a call that adds a beach.
  beaches.push_back(Beach{.number = number});
  std::sort(beaches.begin(), beaches.end(), [](const Beach& a, const Beach& b) { return a.number < b.number; });
  for (Beach& beach : beaches) {
    if (beach.number == number) return beach;
  }
  return beaches.back();
}

const ProgressFile::Beach* ProgressFile::Progress::Find(int number) const {
  for (const Beach& beach : beaches) {
    if (beach.number == number) return &beach;
  }
  return nullptr;
}

// The keys must match those in Parse. Unset times are written as null instead of being left out.
std::string ProgressFile::Text(const Progress& progress) {
  json j;
  j["version"] = kVersion;
  j["played"] = progress.played;
  j["savedAt"] = progress.savedAt ? json(*progress.savedAt) : json(nullptr);
  json beaches = json::array();
  for (const Beach& beach : progress.beaches) {
    beaches.push_back({{"beach", beach.number},
                       {"clubSeconds", beach.clubSeconds},
                       {"helpersRate", beach.helpersRate},
                       {"tutorialFinishedAt", OrNull(beach.tutorialFinishedAt)},
                       {"everythingUnlockedAt", OrNull(beach.everythingUnlockedAt)},
                       {"finished", beach.finished}});
  }
  j["beaches"] = std::move(beaches);
  return j.dump(2) + "\n";
}

ProgressFile::ReadResult ProgressFile::Parse(std::string_view text) {
  ReadResult result;
  // With exceptions turned off, a syntax error gives a discarded value, which is no object either,
  // so the next check covers both.
  const json j = json::parse(text, nullptr, false);
  // Clears whatever was already filled in, so that a half-read progress never gets out.
  auto damaged = [&result](std::string why) {
    result.status = Status::Damaged;
    result.error = std::move(why);
    result.progress = Progress{};
    return result;
  };
  if (!j.is_object()) return damaged("not a JSON object");
  const auto version = j.find("version");
  if (version == j.end() || !version->is_number_integer()) return damaged("no format version");
  // Checked before anything else is looked at, as a newer format may lay out the rest differently.
  // The progress returned here is empty; Read fills it from the saves.
  if (version->get<int64_t>() > kVersion) {
    result.status = Status::Newer;
    result.error = "written by a newer game (format " + std::to_string(version->get<int64_t>()) + ")";
    return result;
  }
  if (version->get<int64_t>() < 1) return damaged("format " + std::to_string(version->get<int64_t>()) + " is unknown");
  const auto beaches = j.find("beaches");
  if (beaches == j.end() || !beaches->is_array()) return damaged("no list of beaches");
  Progress& progress = result.progress;
  for (const json& entry : *beaches) {
    if (!entry.is_object() || !entry.contains("beach") || !entry["beach"].is_number_integer())
      return damaged("a beach without its number");
    const int64_t number = entry["beach"].get<int64_t>();
    if (number < 1 || number > kBeaches) return damaged("beach " + std::to_string(number) + " is no beach of the club");
    // Open reuses an entry with the same number, so if a beach is listed twice the later values
    // win. It also sorts the list, whatever the file's order.
    Beach& beach = progress.Open(static_cast<int>(number));
    beach.clubSeconds = OptionalNumber(entry, "clubSeconds").value_or(0);
    beach.helpersRate = OptionalNumber(entry, "helpersRate").value_or(0);
    beach.tutorialFinishedAt = OptionalNumber(entry, "tutorialFinishedAt");
    beach.everythingUnlockedAt = OptionalNumber(entry, "everythingUnlockedAt");
    beach.finished = entry.value("finished", false);
    for (const std::optional<double>& value :
         {std::optional<double>(beach.clubSeconds), std::optional<double>(beach.helpersRate), beach.tutorialFinishedAt,
          beach.everythingUnlockedAt}) {
      // Unset milestones pass; one negative or huge number rejects the whole file, not just this
      // beach.
      if (value && !Plausible(*value)) return damaged("beach " + std::to_string(number) + " holds an impossible value");
    }
  }
  // Has to come before the check of `played`: with an empty list, played 1 is then accepted, while
  // played 2 is damaged.
  progress.Open(1);
  const auto played = j.find("played");
  if (played == j.end() || !played->is_number_integer() || !progress.IsOpen(static_cast<int>(played->get<int64_t>())))
    return damaged("the beach played is not an open one");
  progress.played = static_cast<int>(played->get<int64_t>());
  // Optional: without a usable time the progress still loads.
  if (const auto savedAt = j.find("savedAt"); savedAt != j.end() && savedAt->is_number_integer())
    progress.savedAt = savedAt->get<int64_t>();
  result.status = Status::Loaded;
  return result;
}

ProgressFile::Progress ProgressFile::FromSaves() {
  Progress progress;
  progress.Open(1);
  for (int n = 2; n <= kBeaches; ++n) {
    const SaveFile save(SavePath(n));
    bool any = save.Exists();
    // Older generations count too, so a beach whose current save is gone still counts as open.
    for (int g = 1; g <= SaveFile::kGenerations && !any; ++g) any = save.WrittenAt(g).has_value();
    if (!any) continue;
    progress.Open(n);
    // A beach is opened by finishing the one before it.
    progress.Open(n - 1).finished = true;
    // The highest beach with a save ends up as the one played. A save for beach 2 gives beach 1
    // finished, beach 2 open and played 2; club times and rates stay 0.
    progress.played = n;
  }
  return progress;
}

ProgressFile::ReadResult ProgressFile::Read() {
  const std::filesystem::path file = DataFolder::File(kFileName);
  ReadResult result;
  if (file.empty()) {
    result.progress = FromSaves();
    return result;
  }
  std::string bytes;
  std::string error;
  AtomicFile::ReadFailure failure = AtomicFile::ReadFailure::None;
  if (!AtomicFile::Read(file, bytes, kMaxFileSize, &error, &failure)) {
    // The normal case for a new player or an old folder: status stays Absent and nothing is
    // logged.
    if (failure == AtomicFile::ReadFailure::Missing) {
      result.progress = FromSaves();
      return result;
    }
    if (failure == AtomicFile::ReadFailure::TooLarge) {
      result = ReadResult{.status = Status::Damaged, .error = "far too large for a progress file"};
    } else {
      // It may be readable another time: it is left where it is, and not written over.
      Log::Error("The progress file " + file.string() + " cannot be read (" + error + ")");
      result.status = Status::Unreadable;
      result.error = error;
      result.progress = FromSaves();
      return result;
    }
  } else {
    result = Parse(bytes);
    if (result.status == Status::Loaded) return result;
  }
  // Reached by damaged, newer and oversized files alike. Moving the file away frees its name for
  // the next WriteCurrent.
  std::string moveError;
  result.keptAs = KeepAside(file, moveError);
  if (result.keptAs) {
    Log::Error("The progress file could not be used (" + result.error + "); kept as " +
               result.keptAs->filename().string() + ", the beaches' saves are read as they are");
  } else {
    Log::Error("The progress file could not be used (" + result.error + ") nor moved aside (" + moveError + ")");
  }
  result.progress = FromSaves();
  return result;
}

bool ProgressFile::Write(const Progress& progress, std::string* error) {
  const std::filesystem::path file = DataFolder::File(kFileName);
  if (file.empty()) {
    if (error) *error = "no data folder is chosen";
    return false;
  }
  return AtomicFile::Write(file, Text(progress), error);
}

ProgressFile::Progress& ProgressFile::Current() { return KeptProgress().read.progress; }

const ProgressFile::ReadResult& ProgressFile::CurrentRead() { return KeptProgress().read; }

bool ProgressFile::WriteCurrent(std::optional<int64_t> now) {
  Kept& kept = KeptProgress();
  // A file that could not be read may hold what this run does not know: it stays as it is.
  if (kept.read.status == Status::Unreadable) return false;
  // Set before Write, which serializes this same copy.
  kept.read.progress.savedAt = now ? *now : static_cast<int64_t>(std::time(nullptr));
  std::string error;
  if (Write(kept.read.progress, &error)) {
    // In a browser the file is only in memory until the page writes it out.
    WebStorage::Flush();
    return true;
  }
  Log::Error("The progress file could not be written: " + error);
  return false;
}

std::filesystem::path ProgressFile::SaveFolder(int beach) {
  if (!DataFolder::IsSet()) return {};
  return SaveFolderIn(DataFolder::Path(), beach);
}

std::filesystem::path ProgressFile::SaveFolderIn(const std::filesystem::path& dataFolder, int beach) {
  // Any number up to 1 means the data folder itself; 2 gives beach-2 under it.
  if (beach <= 1) return dataFolder;
  return dataFolder / ("beach-" + std::to_string(beach));
}

std::filesystem::path ProgressFile::SavePath(int beach) {
  const std::filesystem::path folder = SaveFolder(beach);
  // An empty folder must stay empty: joined with the file name it would become a relative path in
  // the working directory.
  return folder.empty() ? folder : folder / SaveFile::kFileName;
}

int ProgressFile::PlayedBeach() { return Current().played; }

// Changes only the copy in memory. The number must lie in 1 to kBeaches, as Parse refuses a file
// naming any other beach.
void ProgressFile::PlayBeach(int beach) {
  Progress& progress = Current();
  progress.Open(beach);
  progress.played = beach;
}

}  // namespace lido
