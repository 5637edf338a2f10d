/*
 * Checks the reader of compiled gettext catalogues against files built in memory. MakeCatalogue
 * lays out the bytes in either byte order, and both tests hand them to MessageCatalogue::Parse.
 * The first test reads entries back with Find; the second cuts a good catalogue short or
 * overwrites header bytes, and expects a refusal with an error text.
 */
#include "engine/core/message_catalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// A catalogue laid out as msgfmt writes one: header, the two tables, then the strings.
std::string MakeCatalogue(const std::vector<std::pair<std::string, std::string>>& entries, bool bigEndian = false) {
  std::string out;
  auto word = [&](uint32_t v) {
    // The shift picks the next byte to write: 28 goes out as 1c 00 00 00 when little-endian and as
    // 00 00 00 1c when big-endian.
    for (int i = 0; i < 4; ++i) {
      const int shift = bigEndian ? 8 * (3 - i) : 8 * i;
      out += static_cast<char>((v >> shift) & 0xff);
    }
  };
  const uint32_t n = static_cast<uint32_t>(entries.size());
  // Offsets count from the start of the file. The header is seven words, 28 bytes, and a table row
  // is a length and an offset, 8 bytes: two entries put the tables at 28 and 44 and the strings at
  // 60.
  const uint32_t originals = 28, translations = originals + 8 * n;
  uint32_t strings = translations + 8 * n;
  word(0x950412de);
  word(0);
  word(n);
  word(originals);
  word(translations);
  word(0);
  word(0);
  std::string data;
  std::vector<uint32_t> originalAt, translationAt;
  for (const auto& [original, translation] : entries) {
    // Taken before the append, so it is where this string starts.
    originalAt.push_back(strings + static_cast<uint32_t>(data.size()));
    data += original + '\0';
  }
  for (const auto& [original, translation] : entries) {
    translationAt.push_back(strings + static_cast<uint32_t>(data.size()));
    data += translation + '\0';
  }
  for (uint32_t i = 0; i < n; ++i) {
    // The length leaves out the closing NUL but counts one inside the string, so a plural pair
    // stays one entry.
    word(static_cast<uint32_t>(entries[i].first.size()));
    word(originalAt[i]);
  }
  for (uint32_t i = 0; i < n; ++i) {
    word(static_cast<uint32_t>(entries[i].second.size()));
    word(translationAt[i]);
  }
  return out + data;
}

TEST(MessageCatalogue, FindsTranslationsInEitherByteOrderAndSkipsTheHeaderAndPlurals) {
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"", "Content-Type: text/plain; charset=UTF-8\n"},
      {"Hands full", "Hände voll"},
      {std::string("One towel\0{0} towels", 20), std::string("Ein Tuch\0{0} Tücher", 20)},
      {"menu\x04Play", "Spielen"}};
  for (bool bigEndian : {false, true}) {
    MessageCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.Parse(MakeCatalogue(entries, bigEndian), &error)) << error;
    ASSERT_NE(catalogue.Find("Hands full"), nullptr);
    EXPECT_EQ(*catalogue.Find("Hands full"), "Hände voll");
    EXPECT_EQ(catalogue.Find(""), nullptr);
    EXPECT_EQ(catalogue.Find("Play"), nullptr);
    // Four entries go in; only "Hands full" counts.
    EXPECT_EQ(catalogue.size(), 1u);
  }
}

TEST(MessageCatalogue, RefusesWhatIsNotACatalogueAndNeverReadsPastTheEnd) {
  const std::string good = MakeCatalogue({{"Shop", "Laden"}, {"Settings", "Einstellungen"}});
  // Every cut of a good catalogue is refused (the last byte is the closing NUL, not needed).
  for (size_t length = 0; length + 1 < good.size(); ++length) {
    MessageCatalogue catalogue;
    std::string error;
    const bool parsed = catalogue.Parse(std::string_view(good).substr(0, length), &error);
    EXPECT_FALSE(parsed) << "cut at " << length;
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(catalogue.empty());
  }
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string tablesOutside = good;
  // Byte 12 is the low byte of the little-endian offset 28. It becomes 255, while the file has 94
  // bytes.
  tablesOutside[12] = '\xff';  // the originals' table far past the end
  std::string hugeCount = good;
  // The count becomes 4294967295. Eight times that, plus 28, wraps in 32 bits to 20, which would
  // pass for an offset inside the file.
  hugeCount[8] = hugeCount[9] = hugeCount[10] = hugeCount[11] = '\xff';
  const Case cases[] = {{"a text file", std::string("msgid \"Shop\"\nmsgstr \"Laden\"\n")},
                        {"tables outside", tablesOutside},
                        {"a count of four billion", hugeCount}};
  for (const Case& c : cases) {
    MessageCatalogue catalogue;
    std::string error;
    EXPECT_FALSE(catalogue.Parse(c.bytes, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
}  // namespace engine
