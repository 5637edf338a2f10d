#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces a file so that a crash or power cut at any moment leaves either the old contents
// or the new ones, never half of each: the bytes go to a temporary file beside the target,
// are flushed to the disk, and the temporary is renamed over the target.
class AtomicFile {
 public:
  // A file replaced again and again (the autosave): the temporary's name and the folder are
  // worked out once, so that replacing it allocates nothing.
  explicit AtomicFile(std::filesystem::path target);
  const std::filesystem::path& target() const { return target_; }
  // True when the target now holds `bytes`; see Write.
  bool Replace(std::string_view bytes, std::string* error = nullptr) const;
  // Replace in two halves, for a caller with work between them: the first puts the bytes in the
  // temporary and flushes them to the disk (the target untouched, the temporary removed on
  // failure); the second renames the temporary over the target and flushes the folder.
  bool WriteTemporary(std::string_view bytes, std::string* error = nullptr) const;
  bool CommitTemporary(std::string* error = nullptr) const;
  // Removes the temporary after a WriteTemporary whose commit is given up.
  void DropTemporary() const;
  const std::filesystem::path& temporary() const { return temporary_; }

  // The temporary file this process uses for `target`: in the same folder, so the rename never
  // crosses devices, and with the process id in its name, so that two processes writing the
  // same file never write into each other's temporary.
  static std::filesystem::path TemporaryPathFor(const std::filesystem::path& target);
  // Removes the temporaries that crashed runs left in `folder`. Only safe while no other process
  // writes there (the data folder's lock is held).
  static void RemoveStaleTemporaries(const std::filesystem::path& folder);

  // True when `target` now holds `bytes`. On failure the target is untouched, the temporary
  // is removed and `error` (if given) says what went wrong.
  static bool Write(const std::filesystem::path& target, std::string_view bytes, std::string* error = nullptr);

  enum class ReadFailure { None, Missing, CannotOpen, TooLarge };
  // Reads a whole file of at most maxBytes. False, with the reason, when it is missing,
  // cannot be opened or read (permissions, a disk error, not a file) or is larger.
  static bool Read(const std::filesystem::path& file, std::string& bytes, size_t maxBytes, std::string* error = nullptr,
                   ReadFailure* failure = nullptr);

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  std::filesystem::path folder_;
};

}  // namespace engine
