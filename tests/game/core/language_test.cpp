/*
 * Checks how the game picks its language from the environment, fills values into translated texts,
 * writes counts and loads catalogues. The language in use is shared by the whole process, so a
 * test that changes it has to leave English behind for those that follow.
 */
#include "game/core/language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace lido::test {
namespace {

TEST(Language, FollowsTheLocaleAsGettextReadsIt) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* expected;
  };
  // LC_ALL beats LC_MESSAGES, which beats LANG. LANGUAGE is a list tried from the left: with
  // "fr:es:de" French is not available, so Spanish is taken.
  const Case cases[] = {
      {{}, "en"},
      {{{"LANG", "de_DE.UTF-8"}}, "de"},
      {{{"LANG", "es_ES.UTF-8"}}, "es"},
      {{{"LANG", "fr_FR.UTF-8"}}, "en"},
      {{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "fr:es:de"}}, "es"},
      {{{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "de_AT.UTF-8"}}, "de"},
      {{{"LC_ALL", "es_MX.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, "es"},
      // With the "C" locale gettext translates nothing, whatever LANGUAGE says.
      {{{"LANG", "C"}, {"LANGUAGE", "de"}}, "en"},
      {{{"LANG", "DE_de"}}, "de"},
  };
  for (const Case& c : cases) {
    // Stands in for the real environment and, like it, gives null for a variable that is not set.
    const auto getenv = [&](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(Language::FromLocale(getenv), c.expected) << (c.env.empty() ? "" : c.env.begin()->second);
  }
}

TEST(Language, FillInPutsValuesWhereTheTranslationWantsThem) {
  EXPECT_EQ(FillIn("Need {0} more", {"25"}), "Need 25 more");
  // The number in the braces picks the value, not its place in the text, so a translation may turn
  // the order around.
  EXPECT_EQ(FillIn("{1} von {0}", {"3", "2"}), "2 von 3");
  EXPECT_EQ(FillIn("{0}{0}", {"x"}), "xx");
  // A placeholder without a value, and braces that are no placeholder, stay as they are.
  EXPECT_EQ(FillIn("{0} and {1}", {"a"}), "a and {1}");
  EXPECT_EQ(FillIn("{x} {", {"a"}), "{x} {");
}

TEST(Language, CountsAreWrittenAsEachLanguageWritesThem) {
  struct Case {
    const char* language;
    long long value;
    const char* expected;
  };
  // Spanish starts grouping at five digits: 1500 stays whole, 12500 becomes "12.500".
  const Case cases[] = {
      {"en", 0, "0"},        {"en", 999, "999"},      {"en", 1500, "1,500"}, {"en", -1234567, "-1,234,567"},
      {"de", 1500, "1.500"}, {"de", 12500, "12.500"}, {"es", 1500, "1500"},  {"es", 12500, "12.500"}};
  for (const Case& c : cases) {
    // Lasts for one pass of the loop; the check after the loop relies on English being back.
    ScopedLanguage language(c.language);
    EXPECT_EQ(FormatCount(c.value), c.expected) << c.language << " " << c.value;
  }
  EXPECT_EQ(Language::Current(), "en");
}

TEST(Language, AnUnknownOrMissingCatalogueKeepsEnglishWithTheReason) {
  std::string error;
  EXPECT_FALSE(Language::Use("fr", Language::DefaultFolder(), &error));
  EXPECT_NE(error.find("fr"), std::string::npos);
  EXPECT_EQ(Language::Current(), "en");
  EXPECT_FALSE(Language::Use("de", "no-such-folder", &error));
  EXPECT_NE(error.find("lido.mo"), std::string::npos) << error;
  EXPECT_EQ(Language::Current(), "en");
  // Without a catalogue a text is its own translation.
  EXPECT_EQ(Tr("Hands full"), "Hands full");
}

TEST(Language, EveryLanguageOfTheSettingsHasItsCatalogueBuilt) {
  for (const Language::Choice& choice : Language::Choices()) {
    std::string error;
    EXPECT_TRUE(Language::Use(choice.code, Language::DefaultFolder(), &error)) << choice.code << ": " << error;
  }
  // The loop leaves the last choice in use, so English is put back.
  Language::Use("en", {});
}

}  // namespace
}  // namespace lido::test
