#include "tools/lido_manual/manual_page.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/lido/options.h"
#include "tools/lido_save/save_commands.h"

namespace lido {
namespace {

// The page tells what --help tells: every option of lido's runs, with its value and each line
// of its help, in roff's escapes.
TEST(ManualPage, LidoListsEveryOptionWithTheHelpText) {
  const std::string page = ManualPage::Lido("9.8.7", "2026-12-23");
  EXPECT_TRUE(page.starts_with(".TH LIDO 6 \"2026-12-23\" \"lido 9.8.7\" \"Games\"\n")) << page.substr(0, 80);
  for (const OptionSpec& spec : OptionTable()) {
    if ((spec.modes & (kWindow | kHeadless)) == 0) continue;
    SCOPED_TRACE(std::string(spec.name));
    std::string head = ".B " + ManualPage::Escape(spec.name);
    if (!spec.value.empty()) head += " \\fI" + ManualPage::Escape(spec.value) + "\\fR";
    EXPECT_NE(page.find(".TP\n" + head + "\n"), std::string::npos);
    const std::string_view firstLine = spec.help.substr(0, spec.help.find('\n'));
    EXPECT_NE(page.find(ManualPage::Escape(firstLine) + std::string(ModeNote(spec)) + "\n"), std::string::npos);
  }
}

TEST(ManualPage, LidoSaveListsItsCommandsAsItsUsageDoes) {
  const std::string page = ManualPage::LidoSave("1.0", "2026-12-23");
  for (const SaveCommand& command : SaveCommands()) {
    EXPECT_NE(SaveUsageText().find(command.synopsis), std::string::npos);
    EXPECT_NE(page.find(".TP\n.B " + ManualPage::Escape(command.synopsis) + "\n"), std::string::npos);
  }
}

// What roff would take for its own: a backslash, a hyphen, a line's leading dot or quote.
TEST(ManualPage, EscapesWhatRoffReads) {
  const struct {
    const char* text;
    const char* roff;
  } cases[] = {
      {"--data-dir", "\\-\\-data\\-dir"},  {"a\\b", "a\\eb"},
      {".local/share", "\\&.local/share"}, {"'quoted'", "\\&'quoted'"},
      {"plain text.", "plain text."},
  };
  for (const auto& c : cases) EXPECT_EQ(ManualPage::Escape(c.text), c.roff) << c.text;
}

}  // namespace
}  // namespace lido
