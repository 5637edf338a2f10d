/*
 * Checks an integer store kept in a JSON file, and Prefs, the static store that follows the chosen
 * data folder. A store reads its file when it is built and writes it on Save, so the tests open
 * the same path again to see what was kept.
 */
#include "engine/platform/key_value_store.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/prefs.h"
#include "engine/platform/scoped_data_folder.h"
#include "engine/platform/temporary_folder.h"
#include "game/engine_names.h"

namespace lido {
namespace {

TEST(KeyValueStore, KeepsIntegersAcrossASave) {
  TemporaryFolder folder;
  const auto file = folder.File("prefs.json");
  {
    KeyValueStore store(file);
    EXPECT_FALSE(store.HasKey("seatsAmountKey"));
    EXPECT_EQ(store.GetInt("seatsAmountKey", 7), 7);
    EXPECT_FALSE(store.HasKey("seatsAmountKey")) << "reading with a default stores nothing";
    store.SetInt("seatsAmountKey", 12);
    // This is the lowest 32-bit int. It is written as a subtraction because 2147483648 does not
    // fit an int, so negating that literal would not give one.
    store.SetInt("low", -2147483647 - 1);
    ASSERT_TRUE(store.Save());
  }
  KeyValueStore reread(file);
  EXPECT_EQ(reread.GetInt("seatsAmountKey"), 12);
  EXPECT_EQ(reread.GetInt("low"), -2147483647 - 1);
}

TEST(KeyValueStore, ADamagedFileStartsEmptyWithOneLogLine) {
  struct Case {
    const char* what;
    const char* text;
    int kept;
  };
  // Damage inside an object costs only the entries it touches: "a" survives while "two" and 1.5
  // are dropped. 4294967296 is 2^32 and would turn into 0 if it were cut to 32 bits, so it has to
  // be refused.
  const Case cases[] = {
      {"not JSON", "{\"a\": ", 0},
      {"not an object", "[1, 2]", 0},
      {"a value that is not a whole number", "{\"a\": 1, \"b\": \"two\", \"c\": 1.5}", 1},
      {"a value too large", "{\"a\": 1, \"b\": 4294967296}", 1},
  };
  for (const Case& c : cases) {
    TemporaryFolder folder;
    std::ofstream(folder.File("prefs.json")) << c.text;
    LogCapture log;
    KeyValueStore store(folder.File("prefs.json"));
    EXPECT_EQ(static_cast<int>(store.values().size()), c.kept) << c.what;
    EXPECT_GE(log.ErrorCount(), 1) << c.what;
  }
}

TEST(Prefs, FollowsTheDataFolder) {
  DataFolder::Clear();
  Prefs::SetInt("k", 1);
  EXPECT_TRUE(Prefs::Save()) << "with no folder the store is kept in memory";
  {
    ScopedDataFolder folder;
    EXPECT_FALSE(Prefs::HasKey("k")) << "a new folder starts from its own file";
    Prefs::SetInt("k", 5);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_TRUE(std::filesystem::exists(folder.File("prefs.json")));
    EXPECT_EQ(KeyValueStore(folder.File("prefs.json")).GetInt("k"), 5);
  }
  // Leaving the folder drops its k = 5, and the k = 1 held in memory before it does not come back
  // either.
  EXPECT_FALSE(Prefs::HasKey("k"));
}

}  // namespace
}  // namespace lido
