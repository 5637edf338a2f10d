#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/message_catalogue.h"
#include "game/engine_names.h"

namespace lido {

// The interface's language. The code is written in English; German and Spanish come from the
// message catalogues built from po/ (gettext's tools make them, the game reads them itself so
// that the browser build reads them the same way).
class Language {
 public:
  struct Choice {
    const char* code;  // "en", "de", "es"
    const char* name;  // as its speakers write it, for the settings
  };
  static const std::vector<Choice>& Choices();

  // The language of the system's locale settings (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG, as
  // gettext reads them), English when none of them names a language the game offers.
  // `getenv` is a parameter so that tests can give their own environment.
  static std::string FromLocale(const std::function<const char*(const char*)>& getenv);

  // Where the catalogues lie: share/locale beside an installed game, the build folder's locale
  // for a program of a build, /locale in the browser.
  static std::filesystem::path DefaultFolder();

  // Switches to `code`, reading folder/<code>/LC_MESSAGES/lido.mo. English needs no catalogue.
  // An unknown code, or a missing or damaged catalogue, leaves English in use, with the reason.
  static bool Use(std::string_view code, const std::filesystem::path& folder, std::string* error = nullptr);
  static const std::string& Current();

  // The language the player chose in the settings (kept in the prefs as kPrefsKey: 0 or absent
  // follows the system, 1 + an index of Choices names one), or the system's. A catalogue that
  // cannot be read is logged and English is used.
  static void UseChosen();
  static constexpr const char* kPrefsKey = "language";

  // The interface's text for `english`. The reference stays valid until the language changes;
  // after a message's first use no call allocates.
  static const std::string& Translate(std::string_view english);

  // The current catalogue's translation of `english`, nullptr when it has none (or in English).
  static const std::string* Find(std::string_view english);

  // The texts the current catalogue translates as the English itself ("MAX" in German).
  static std::vector<std::string> SameAsEnglish();

  // English texts asked for in another language that its catalogue does not have (for tests).
  static const std::set<std::string, std::less<>>& Missing();

 private:
  static Language& Instance();
  std::string code_ = "en";
  MessageCatalogue catalogue_;
  std::set<std::string, std::less<>> missing_;
  std::set<std::string, std::less<>> english_;  // the untranslated texts handed out, kept for their references
};

// The one call every visible text goes through. Messages are found by xgettext (keyword Tr).
inline const std::string& Tr(std::string_view english) { return Language::Translate(english); }

// Marks a text for the catalogue where it is only translated later (tables of texts).
constexpr const char* TrNoop(const char* english) { return english; }

// `text` with "{0}", "{1}", ... replaced by `values`: translations may put them in any order.
// A placeholder with no value is left as it stands.
std::string FillIn(std::string_view text, std::initializer_list<std::string_view> values);

// The mark between a number's whole part and its fraction: '.' in English, ',' in German and Spanish.
char DecimalSeparator();

// A whole number as the language writes it: "12,500" in English, "12.500" in German and Spanish.
std::string FormatCount(long long value);

// Switches the language for a test's scope and back to English after it.
class ScopedLanguage {
 public:
  explicit ScopedLanguage(std::string_view code);
  ~ScopedLanguage();
  ScopedLanguage(const ScopedLanguage&) = delete;
  ScopedLanguage& operator=(const ScopedLanguage&) = delete;
};

}  // namespace lido
