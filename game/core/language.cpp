
/*
 * Chooses the interface's language and serves its texts from one object shared by the whole
 * program. UseChosen takes a code from the prefs or the system's locale and hands it to Use, which
 * sets code and catalogue together or falls back to English for both. Translate then answers from
 * that catalogue, while FormatCount and DecimalSeparator go by the same code, so words and numbers
 * change together. Translate adds to shared sets without a lock, so it and Use belong on one
 * thread.
 */
#include <unistd.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/prefs.h"
#include "game/core/language.h"

namespace lido {

namespace {

// A catalogue of this game's few hundred messages is a few kilobytes; anything far larger is
// not one of ours.
constexpr size_t kMostCatalogueBytes = 4u << 20;

bool Offered(std::string_view code) {
  for (const Language::Choice& choice : Language::Choices()) {
    if (code == choice.code) return true;
  }
  return false;
}

// "de_DE.UTF-8" → "de"; "C" and "POSIX" name no language.
std::string LanguageOf(std::string_view locale) {
  // With none of these marks the end is npos and the whole string is taken as the code.
  const size_t end = locale.find_first_of("_.@");
  std::string code(locale.substr(0, end));
  // The cast matters: std::tolower is undefined for a negative char, which a byte beyond ASCII can
  // be.
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return code;
}

}  // namespace

const std::vector<Language::Choice>& Language::Choices() {
  // The prefs keep a position in this list, so its order is part of players' settings: a new
  // language goes at the end, or saved choices would point at another one.
  static const std::vector<Choice> choices = {{"en", "English"}, {"de", "Deutsch"}, {"es", "Español"}};
  return choices;
}

std::string Language::FromLocale(const std::function<const char*(const char*)>& getenv) {
  // gettext reads LANGUAGE (a list such as "de:en") before the locale itself, and only when the
  // locale is not "C".
  const char* all = getenv("LC_ALL");
  const char* messages = getenv("LC_MESSAGES");
  const char* lang = getenv("LANG");
  // A variable that is set but empty counts as absent and lets the next one speak; LANG may still
  // be null here.
  const char* locale = (all && *all) ? all : (messages && *messages) ? messages : lang;
  const std::string localeCode = locale ? LanguageOf(locale) : "";
  // "C.UTF-8" is cut to "c", so LANGUAGE is not consulted and the answer is English.
  if (localeCode != "c" && localeCode != "posix" && !localeCode.empty()) {
    if (const char* list = getenv("LANGUAGE")) {
      std::string_view rest = list;
      while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string code = LanguageOf(rest.substr(0, colon));
        // With LANG "fr_FR.UTF-8" and LANGUAGE "fr:de", French is passed over and "de" is
        // returned.
        if (Offered(code)) return code;
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
      }
    }
    if (Offered(localeCode)) return localeCode;
  }
  return "en";
}

std::filesystem::path Language::DefaultFolder() {
#ifdef __EMSCRIPTEN__
  return "/locale";
#else
  std::error_code ec;
  char buffer[4096];
  // readlink writes no terminating zero, so the path is built from the returned length; on failure
  // that is -1 and the relative folder at the end is used.
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (n > 0) {
    const std::filesystem::path exeDir =
        std::filesystem::path(std::string(buffer, static_cast<size_t>(n))).parent_path();
    // An installed game (prefix/bin or prefix/games) finds them in prefix/share/locale.
    const std::filesystem::path installed = exeDir.parent_path() / "share" / "locale";
    // The German catalogue stands for the whole set. The error code keeps a folder that cannot be
    // read from throwing.
    if (std::filesystem::exists(installed / "de" / "LC_MESSAGES" / "lido.mo", ec)) return installed;
#ifdef LIDO_BINARY_DIR
    return std::filesystem::path(LIDO_BINARY_DIR) / "locale";
#endif
  }
  return "locale";
#endif
}

bool Language::Use(std::string_view code, const std::filesystem::path& folder, std::string* error) {
  Language& self = Instance();
  // Cleared even when the switch fails, since the list belongs to the language in use. The English
  // texts already handed out stay, because callers may hold references to them.
  self.missing_.clear();
  // Returns false so that each failure below can reset to English, give its reason and leave in
  // one statement.
  auto english = [&](std::string why) {
    self.code_ = "en";
    self.catalogue_ = MessageCatalogue();
    if (error) *error = std::move(why);
    return false;
  };
  if (!Offered(code)) return english("the game has no language \"" + std::string(code) + "\"");
  if (code == "en") {
    // Called for the reset alone: its false is dropped, because choosing English is a success.
    english("");
    return true;
  }
  const std::filesystem::path file = folder / std::string(code) / "LC_MESSAGES" / "lido.mo";
  std::string bytes, why;
  if (!AtomicFile::Read(file, bytes, kMostCatalogueBytes, &why)) return english(file.string() + ": " + why);
  // Parsed aside and moved in only once it is whole; the code changes at the same point, so the
  // two always match.
  MessageCatalogue catalogue;
  if (!catalogue.Parse(bytes, &why)) return english(file.string() + ": " + why);
  self.code_ = std::string(code);
  self.catalogue_ = std::move(catalogue);
  return true;
}

const std::string& Language::Current() { return Instance().code_; }

void Language::UseChosen() {
  const int32_t chosen = Prefs::GetInt(kPrefsKey, 0);
  // A stored 2 picks the second choice, "de". Zero, a negative number or one past the end of the
  // list follows the system.
  const std::string code = chosen >= 1 && chosen <= static_cast<int32_t>(Choices().size())
                               ? Choices()[static_cast<size_t>(chosen - 1)].code
                               : FromLocale([](const char* name) { return std::getenv(name); });
  std::string error;
  if (!Use(code, DefaultFolder(), &error)) Log::Warning("The interface stays in English: " + error);
}

const std::string& Language::Translate(std::string_view english) {
  Language& self = Instance();
  // The empty text is kept out because gettext catalogues store their header under the empty
  // message.
  if (self.code_ != "en" && !english.empty()) {
    if (const std::string* text = self.catalogue_.Find(english)) return *text;
    if (self.missing_.find(english) == self.missing_.end()) self.missing_.emplace(english);
  }
  // Elements of a std::set stay where they are when others are added, so a returned reference
  // outlives later calls.
  auto it = self.english_.find(english);
  if (it == self.english_.end()) it = self.english_.emplace(english).first;
  return *it;
}

const std::string* Language::Find(std::string_view english) { return Instance().catalogue_.Find(english); }

std::vector<std::string> Language::SameAsEnglish() { return Instance().catalogue_.SameAsOriginal(); }

const std::set<std::string, std::less<>>& Language::Missing() { return Instance().missing_; }

Language& Language::Instance() {
  static Language language;
  return language;
}

std::string FillIn(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    // Placeholders have a single digit, so "{10}" is copied as it stands. The length test keeps
    // both look-aheads inside the text.
    if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' && text[i + 1] <= '9') {
      const size_t index = static_cast<size_t>(text[i + 1] - '0');
      if (index < values.size()) {
        // Inserted values are not scanned again: a "{0}" inside one comes out unchanged.
        out += *(values.begin() + index);
        // Skips the digit and the closing brace together with the loop's own step.
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

char DecimalSeparator() { return Language::Current() == "en" ? '.' : ','; }

std::string FormatCount(long long value) {
  const char separator = Language::Current() == "en" ? ',' : '.';
  const bool negative = value < 0;
  // Digits of the magnitude, written without overflow even for the most negative value.
  unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value) : value;
  std::string digits = std::to_string(magnitude);
  std::string out;
  // Spanish leaves four-digit numbers whole ("1500"), as its academies write them.
  const bool group = !(Language::Current() == "es" && digits.size() <= 4);
  for (size_t i = 0; i < digits.size(); ++i) {
    // A mark goes wherever a multiple of three digits is still to come: 1234567 gets one before
    // the 2 and one before the 5. The test on i keeps 123456 from starting with one.
    if (group && i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

// If the catalogue cannot be read, the scope runs in English and the reason is dropped;
// Language::Current() tells which language is in use.
ScopedLanguage::ScopedLanguage(std::string_view code) {
  std::string error;
  const bool used = Language::Use(code, Language::DefaultFolder(), &error);
  (void)used;
}

// Goes to English, not to the language before, so when an inner scope ends the outer one is in
// English too.
ScopedLanguage::~ScopedLanguage() { Language::Use("en", {}); }

}  // namespace lido
