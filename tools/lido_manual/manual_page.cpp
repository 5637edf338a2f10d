/*
 * Builds two manual pages as roff text and returns them as strings. Each page starts with the
 * shared header, then joins fixed roff text with entries made from a table: the options for one,
 * the save commands for the other. Table text goes through Escape, directly or line by line
 * through Paragraph, while the fixed text is already roff and is added as it stands.
 */
#include "tools/lido_manual/manual_page.h"

#include "tools/lido/options.h"
#include "tools/lido_save/save_commands.h"

namespace lido {
namespace {

// The title line has the name in capitals: lido-save becomes LIDO-SAVE, as only a to z change and
// the hyphen stays. The quotes keep a date or version with spaces one argument.
std::string Header(std::string_view name, std::string_view title, std::string_view version, std::string_view date) {
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return ".TH " + upper + " 6 \"" + std::string(date) + "\" \"lido " + std::string(version) + "\" \"Games\"\n" +
         ".SH NAME\n" + ManualPage::Escape(name) + " \\- " + ManualPage::Escape(title) + "\n";
}

// A help text of several lines, as one paragraph.
std::string Paragraph(std::string_view help) {
  std::string text;
  while (!help.empty()) {
    const size_t end = help.find('\n');
    // Escape guards only the first character of what it gets, so each line goes through it alone.
    // A final newline adds no empty line after it, and empty help gives an empty string.
    text += ManualPage::Escape(help.substr(0, end)) + "\n";
    help = end == std::string_view::npos ? std::string_view() : help.substr(end + 1);
  }
  return text;
}

}  // namespace

// Works on one character at a time, so the backslashes it adds are not escaped again: -x becomes
// \-x. The input must be plain text, since a font change such as \fI would be printed as letters.
std::string ManualPage::Escape(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  // A line starting with a dot or a quote would be read as a request.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

std::string ManualPage::Lido(std::string_view version, std::string_view date) {
  std::string page = Header("lido", "run a beach club with one thumb", version, date);
  page +=
      ".SH SYNOPSIS\n.B lido\n[\\fIoptions\\fR]\n"
      ".SH DESCRIPTION\n"
      "Guests arrive at your beach club, lie on the sun loungers, pay and leave a dirty towel behind.\n"
      "Carry towels between the towel table, the loungers and the washing machine, pick up the money\n"
      "and spend it on loungers, zones, upgrades and helpers.\n"
      ".PP\n"
      "Press anywhere on the lower screen and drag: a joystick appears under the finger or the mouse\n"
      "and the character runs that way. The arrow keys or WASD and a gamepad steer too; F11 switches\n"
      "full screen, F12 saves a screenshot, Escape quits and saves.\n"
      ".PP\n"
      "With \\fB\\-\\-headless\\fR the same game runs without a window, for autoplay demos and balance\n"
      "reports.\n"
      ".SH OPTIONS\n"
      "Options marked [headless] or [window] go only with that kind of run.\n";
  for (const OptionSpec& spec : OptionTable()) {
    if ((spec.modes & (kWindow | kHeadless)) == 0) continue;
    page += ".TP\n.B " + Escape(spec.name);
    // The value is escaped by itself, because the font changes around it must reach roff as they
    // are.
    if (!spec.value.empty()) page += " \\fI" + Escape(spec.value) + "\\fR";
    page += "\n";
    std::string help(spec.help);
    const size_t firstEnd = help.find('\n');
    // The note goes at the end of the first help line, before its newline, or at the very end when
    // there is just one line. Adding it before Paragraph gets it escaped too.
    help.insert(firstEnd == std::string::npos ? help.size() : firstEnd, ModeNote(spec));
    page += Paragraph(help);
  }
  page +=
      ".SH FILES\n"
      ".TP\n.I ~/.local/share/lido/TamselGames.save\n"
      "The saved club, with its earlier good generations beside it, and \\fIprefs.json\\fR, the\n"
      "settings (in \\fB$XDG_DATA_HOME\\fR/lido when that is set).\n"
      ".TP\n.I ~/.local/state/lido/log.txt\n"
      "The log, beside \\fIanalytics.jsonl\\fR (in \\fB$XDG_STATE_HOME\\fR/lido when that is set).\n"
      "With \\fB\\-\\-data\\-dir\\fR both stay in that folder with the save.\n"
      ".TP\n.I ~/.local/share/lido\\-headless\n"
      "The save of headless runs, and \\fI~/.local/state/lido\\-headless\\fR their log: they never\n"
      "play on the player's club.\n"
      ".SH EXIT STATUS\n"
      "0 when the game ends well, 1 when it cannot start or cannot save, 2 for a bad command line,\n"
      "level or input script.\n"
      ".SH SEE ALSO\n"
      ".BR lido\\-save (6)\n";
  return page;
}

std::string ManualPage::LidoSave(std::string_view version, std::string_view date) {
  std::string page = Header("lido-save", "look into a save file of lido and write one by hand", version, date);
  page += ".SH SYNOPSIS\n";
  for (const SaveCommand& command : SaveCommands()) {
    // Without .br roff would fill the synopses into one running paragraph.
    page += ".B lido\\-save\n" + Escape(command.synopsis) + "\n.br\n";
  }
  page +=
      ".SH DESCRIPTION\n"
      "Bad input gets a clear message and exit status 2, and nothing is written.\n"
      ".SH COMMANDS\n";
  for (const SaveCommand& command : SaveCommands()) {
    // .TP takes the next line as the tag and what follows as its indented text, so a synopsis must
    // stay on one line.
    page += ".TP\n.B " + Escape(command.synopsis) + "\n" + Paragraph(command.help);
  }
  page +=
      ".SH FILES\n"
      ".TP\n.I ~/.local/share/lido/TamselGames.save\n"
      "The game's save (in \\fB$XDG_DATA_HOME\\fR/lido when that is set).\n"
      ".SH SEE ALSO\n"
      ".BR lido (6)\n";
  return page;
}

}  // namespace lido
