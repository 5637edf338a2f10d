/*
 * Checks that a write replaces a file as a whole and leaves no temporary beside it, and that reads
 * and writes that cannot be done return false with a reason. Each test works in a temporary folder
 * of its own, and one plants links at the names the write uses.
 */
#include "engine/platform/atomic_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/temporary_folder.h"
#include "game/engine_names.h"
#include "tests/support/file_bytes.h"

namespace lido {
namespace {

TEST(AtomicFile, ReplacesTheWholeFile) {
  TemporaryFolder folder;
  const auto file = folder.File("f.bin");
  ASSERT_TRUE(AtomicFile::Write(file, std::string(1000, 'a')));
  // Shorter than the first write and with a zero byte inside, so leftovers of the 1000 bytes or a
  // stop at the zero would show. The length is given because the literal alone would end at the
  // zero.
  ASSERT_TRUE(AtomicFile::Write(file, std::string("b\0c", 3)));

  std::string bytes;
  ASSERT_TRUE(AtomicFile::Read(file, bytes, 100));
  EXPECT_EQ(bytes, std::string("b\0c", 3));
  EXPECT_FALSE(std::filesystem::exists(AtomicFile::TemporaryPathFor(file)));
}

TEST(AtomicFile, ReadRefusesMissingAndOversizedFiles) {
  TemporaryFolder folder;
  // Starts filled, so the check at the end shows that a refused read leaves no old bytes behind.
  std::string bytes = "left over";
  std::string error;

  EXPECT_FALSE(AtomicFile::Read(folder.File("none"), bytes, 10, &error));
  EXPECT_EQ(error, "missing");
  EXPECT_FALSE(AtomicFile::Read(folder.path(), bytes, 10, &error));
  EXPECT_EQ(error, "not a regular file");
  // Eleven bytes are just one more than the limit of ten.
  ASSERT_TRUE(AtomicFile::Write(folder.File("big"), std::string(11, 'x')));
  EXPECT_FALSE(AtomicFile::Read(folder.File("big"), bytes, 10, &error));
  EXPECT_EQ(error, "larger than 10 bytes");
  EXPECT_TRUE(bytes.empty());
}

// Whatever is put at the file's name or its temporary's while a run goes on, the bytes go into a
// file of their own: a link there is replaced, and what it points to keeps its bytes.
TEST(AtomicFile, NeverWritesThroughALinkPlantedBesideTheFile) {
  TemporaryFolder folder;
  const auto victim = folder.File("victim");
  test::WriteBytes(victim, "precious");
  const auto file = folder.File("report.html");
  std::filesystem::create_symlink(victim, AtomicFile::TemporaryPathFor(file));
  ASSERT_TRUE(AtomicFile::Write(file, "new"));
  EXPECT_EQ(test::ReadBytes(file), "new");
  EXPECT_EQ(test::ReadBytes(victim), "precious");

  // The name has to be free first, as create_symlink fails on one that is taken.
  std::filesystem::remove(file);
  std::filesystem::create_symlink(victim, file);
  ASSERT_TRUE(AtomicFile::Write(file, "newer"));
  EXPECT_FALSE(std::filesystem::is_symlink(file));
  EXPECT_EQ(test::ReadBytes(file), "newer");
  EXPECT_EQ(test::ReadBytes(victim), "precious");
}

TEST(AtomicFile, AFolderThatIsGoneFailsCleanly) {
  TemporaryFolder folder;
  std::string error;
  // The folder in between does not exist and Write does not make it.
  EXPECT_FALSE(AtomicFile::Write(folder.File("gone/f.bin"), "x", &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

}  // namespace
}  // namespace lido
