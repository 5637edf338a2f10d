#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lido {

// The club's progress over its beaches, progress.json in the data folder: which beaches are
// open, which one is played, when the game last saved, and for each beach its club time, when
// it reached its milestones and what its helpers earn alone. Each beach keeps its own save
// (SaveFile, in today's format) in a folder of its own: beach 1 in the data folder itself,
// where every club saved before there was a second beach, so an old data folder is beach 1 as
// it lies and nothing is moved; beach N in beach-N/ under it.
//
// The progress of the current data folder is read once and kept (Current); the game changes it
// and writes it beside each save. A progress file that cannot be understood is kept aside under
// a dated name, and the progress is made again from the beaches' saves, which are never touched.
class ProgressFile {
 public:
  static constexpr int kVersion = 1;
  static constexpr const char* kFileName = "progress.json";
  static constexpr const char* kBadSuffix = ".bad-";
  static constexpr int kBeaches = 2;
  // Nothing the game writes comes near this; a larger file is damaged.
  static constexpr size_t kMaxFileSize = 64 * 1024;

  struct Beach {
    int number = 1;
    // Game seconds played on this beach over every run.
    double clubSeconds = 0;
    // Money a minute the helpers earn by themselves, as last measured here; 0 when unknown.
    double helpersRate = 0;
    // Club time of the milestones, once reached.
    std::optional<double> tutorialFinishedAt;
    std::optional<double> everythingUnlockedAt;
    // The next beach was bought here.
    bool finished = false;
  };
  struct Progress {
    int played = 1;
    // The open beaches, by number; beach 1 is always open.
    std::vector<Beach> beaches;
    // When the game last saved, in seconds since 1970.
    std::optional<int64_t> savedAt;

    // The beach's entry, made (the beach opened) when missing.
    Beach& Open(int number);
    const Beach* Find(int number) const;
    bool IsOpen(int number) const { return Find(number) != nullptr; }
  };

  enum class Status { Loaded, Absent, Damaged, Newer, Unreadable };
  struct ReadResult {
    Status status = Status::Absent;
    Progress progress;
    std::string error;
    // Where a damaged or newer file was kept.
    std::optional<std::filesystem::path> keptAs;
  };

  // The text and its reading; Parse refuses what is not a progress of a known version.
  static std::string Text(const Progress& progress);
  static ReadResult Parse(std::string_view text);

  // Reads the data folder's progress file. Without one (an old folder, a new player) and when
  // it is set aside, the progress comes from the saves there are.
  static ReadResult Read();
  // Replaces the file whole; false with `error` when it could not be written.
  static bool Write(const Progress& progress, std::string* error = nullptr);

  // The data folder's progress, read at the first use after the folder was chosen.
  static Progress& Current();
  // How the last Read of Current went (a damaged file kept aside, ...).
  static const ReadResult& CurrentRead();
  // Writes Current with savedAt set to `now` (the system's clock unless given); a failure is
  // logged.
  static bool WriteCurrent(std::optional<int64_t> now = std::nullopt);

  // The folder and save of a beach in the data folder; empty without one.
  static std::filesystem::path SaveFolder(int beach);
  // The same in a data folder given by name (a tool looking into one).
  static std::filesystem::path SaveFolderIn(const std::filesystem::path& dataFolder, int beach);
  static std::filesystem::path SavePath(int beach);
  // The save of the beach being played: the one SaveFile() names. Played from Current unless
  // a run chose one of its own (PlayBeach).
  static int PlayedBeach();
  static void PlayBeach(int beach);

 private:
  static Progress FromSaves();
};

}  // namespace lido
