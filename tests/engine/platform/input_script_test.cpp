/*
 * Exercises the text scripts that replay input: reading them, writing them back, refusing bad text
 * and bad files, and playing them frame by frame. Parse gives either a script or one error that
 * names the line; Load does the same for a path and first turns away what is no ordinary file or
 * is too large. Text writes a script so that parsing it and writing it again gives the same text.
 * InputScriptPlayer passes the touches of a frame to an InputMapper and returns the other events
 * to its caller.
 */
#include "engine/platform/input_script.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/platform/input_mapper.h"
#include "engine/platform/temporary_folder.h"
#include "game/engine_names.h"
#include "tests/support/file_bytes.h"

namespace lido {
namespace {

using Kind = InputScript::Event::Kind;

TEST(InputScript, ReadsEveryEventAndWritesTheSameScriptBack) {
  // The header scripts recorded by earlier versions carry, written back the same for the same
  // program.
  const std::string header = "# lido input script: <frame> down|move x y, up, key <name> down|up, shot <file>, quit\n";
  const InputScript::Parsed parsed = InputScript::Parse(header +
                                                        "# a tap and a walk\n"
                                                        "10 down 270 700\n"
                                                        "12 up\n"
                                                        "\n"
                                                        "30 down 270.5 800   # the thumb\n"
                                                        "31 move 200 780\n"
                                                        "40 key Left down\n"
                                                        "41 key W up\n"
                                                        "50 shot club.png\n"
                                                        "60 quit\n");
  ASSERT_TRUE(parsed) << parsed.error;
  const auto& e = parsed.script->events();
  // Eight lines hold events. The comment lines and the blank one give none, and a # after an event
  // ends that event's text.
  ASSERT_EQ(e.size(), 8u);
  EXPECT_EQ(e[0].kind, Kind::Down);
  EXPECT_EQ(e[0].frame, 10);
  EXPECT_EQ(e[0].at.y, 700.f);
  EXPECT_EQ(e[2].at.x, 270.5f);
  EXPECT_EQ(e[4].key, KeyCode::LeftArrow);
  EXPECT_TRUE(e[4].pressed);
  EXPECT_EQ(e[5].key, KeyCode::W);
  EXPECT_FALSE(e[5].pressed);
  EXPECT_EQ(e[6].file, "club.png");
  EXPECT_EQ(e[7].kind, Kind::Quit);

  const std::string text = parsed.script->Text("lido");
  EXPECT_EQ(text.substr(0, header.size()), header);
  const InputScript::Parsed again = InputScript::Parse(text);
  ASSERT_TRUE(again) << again.error;
  // The second text is compared with the first and not with the input, whose comments and spacing
  // need not survive.
  EXPECT_EQ(again.script->Text("lido"), text);

  // Fractions of a pixel are written in plain decimals, which the reader takes back.
  const InputScript::Parsed fine = InputScript::Parse("1 move 0.00001 -0.0001\n2 move 999999.5 12.25\n");
  // Default stream formatting would print 0.00001 as 1e-05, a form the reader refuses, and
  // 999999.5 as 1e+06, which would lose the half pixel as well.
  ASSERT_TRUE(fine) << fine.error;
  const std::string fineText = fine.script->Text("lido");
  const InputScript::Parsed back = InputScript::Parse(fineText);
  ASSERT_TRUE(back) << back.error << "\n" << fineText;
  EXPECT_EQ(back.script->Text("lido"), fineText);
  EXPECT_NE(fineText.find("2 move 999999.5 12.25\n"), std::string::npos) << fineText;
}

TEST(InputScript, NamesTheLineAndTheFault) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"x down 1 2", "line 1: 'x' is not a frame number"},
      {"-3 up", "line 1: '-3' is not a frame number"},
      {"1 down 5", "line 1: 'down' needs a position: x y"},
      {"\n1 move a b", "line 2: 'move' needs a position: x y"},
      {"1 key Tab down", "line 1: unknown key 'Tab'"},
      {"1 key Left", "line 1: 'key' needs a key name and down or up"},
      {"1 jump", "line 1: unknown event 'jump'"},
      {"5 up\n3 up", "line 2: frame 3 comes after frame 5"},
      {"1 shot ../away.png", "line 1: 'shot' needs a plain file name ending in .png, not '../away.png'"},
      {"1 shot notes.txt", "line 1: 'shot' needs a plain file name ending in .png, not 'notes.txt'"},
      {"1 quit now", "line 1: 'quit' takes nothing more"},
      // Numbers are plain decimals, as a person types them.
      {"1 down 0x10 5", "line 1: 'down' needs a position: x y"},
      {"1 down 1e3 5", "line 1: 'down' needs a position: x y"},
      {"+1 up", "line 1: '+1' is not a frame number"},
      // A shot taken twice would replace the first picture.
      {"1 shot a.png\n2 shot b.png\n3 shot a.png",
       "line 3: the shot 'a.png' is taken already on line 1; give each shot its own file name"},
      // Whatever a file holds, a message quotes a short piece of it.
      {"1 key " + std::string(900, 'K') + " down", "line 1: unknown key '" + std::string(40, 'K') + "...'"},
      {"1 key \x1b[2J down", "line 1: unknown key '?[2J'"},
  };
  // A quoted word is cut after 40 characters and gets "..." added, so 900 letters K come back as
  // 40. A control byte is shown as '?', which keeps the escape sequence \x1b[2J from acting on the
  // terminal that prints the message.
  for (const auto& c : cases) {
    const InputScript::Parsed parsed = InputScript::Parse(c.text);
    EXPECT_FALSE(parsed) << c.text;
    EXPECT_EQ(parsed.error, c.error);
  }
  EXPECT_EQ(InputScript::Load("/nonexistent/script.lido").error,
            "the input script /nonexistent/script.lido does not exist");
}

// A script comes from anywhere: whatever the path names, the reader ends promptly, with little
// memory, and says what is wrong and where.
TEST(InputScript, LoadTrustsNothingInTheFile) {
  TemporaryFolder folder;
  // Writes the file while the table below is being built and returns its path, so a case can give
  // its content in place.
  const auto write = [&](const std::string& name, const std::string& bytes) {
    test::WriteBytes(folder.File(name), bytes);
    return folder.File(name);
  };
  // Nothing writes to this pipe, so an ordinary blocking open for reading would wait for ever. The
  // reader has to find out what kind of file it is before it waits for data.
  ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0644), 0);
  const std::string tap = "1 down 10 20\n";
  // The cases sit close to the limits. The big file is one byte over 1 << 20; "2 up " and 5000
  // letters make the 5005 characters reported. 24 hours are 86400 seconds, and 5184000 frames make
  // that 60 frames a second: frame 5184000 is still accepted and 5184001 is not.
  const struct {
    std::filesystem::path file;
    std::string error;  // the end of the message; empty: read, with `events` events
    size_t events = 0;
  } cases[] = {
      {folder.path(), "is a folder, not a file"},
      {"/dev/zero", "is a device, not a file"},
      {folder.File("fifo"), "is a named pipe (FIFO), not a file"},
      {write("big.lido", std::string((1 << 20) + 1, '#')),
       "is larger than 1 MB, more than hours of play take; is it the right file?"},
      // Checked before the words are split: a line of words would cost memory many times its size.
      {write("long.lido", tap + "2 up " + std::string(5000, 'w') + "\n"),
       "line 2: the line is 5005 characters long; a line of a script holds at most 1000"},
      {write("late.lido", tap + "5184001 quit\n"),
       "line 2: frame 5184001 is more than 24 hours of play after the start (frame 5184000)"},
      {write("day.lido", tap + "5184000 quit\n"), "", 2},
      // A frame of hundreds of digits is named short.
      {write("zeros.lido", tap + std::string(300, '0') + "5184001 quit\n"),
       "line 2: frame " + std::string(40, '0') + "... is more than 24 hours of play after the start (frame 5184000)"},
      // Line endings of every editor: a lone CR too, and a fault on such a line is found on it.
      {write("cr.lido", "# old editor\r1 down 10 20\r2 up\r3 quit\r"), "", 3},
      {write("crlf.lido", "1 down 10 20\r\n2 up\r\n\r\n3 quit\r\n"), "", 3},
      {write("crbad.lido", "1 down 10 20\r2 up\r3 fly\r"), "line 3: unknown event 'fly'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const InputScript::Parsed parsed = InputScript::Load(c.file);
    if (c.error.empty()) {
      ASSERT_TRUE(parsed) << parsed.error;
      EXPECT_EQ(parsed.script->events().size(), c.events);
    } else {
      EXPECT_FALSE(parsed);
      // Only the end is compared, because the message also carries the path, which differs from
      // run to run; the next check looks for that path.
      EXPECT_TRUE(parsed.error.ends_with(c.error)) << parsed.error;
      EXPECT_NE(parsed.error.find(c.file.string()), std::string::npos) << parsed.error;
    }
  }
}

TEST(InputScriptPlayer, FeedsEachFrameItsTouchesAndHandsBackTheRest) {
  const InputScript::Parsed parsed = InputScript::Parse("0 down 10 20\n2 move 30 20\n2 key Space down\n3 up\n3 quit\n");
  ASSERT_TRUE(parsed) << parsed.error;
  InputState input;
  InputMapper mapper(input);
  InputScriptPlayer player(*parsed.script);
  // The player passes script positions through this function before they reach the input: y = 20
  // becomes 100 - 20 = 80.
  const auto flip = [](Vector2 at) { return Vector2{at.x, 100.f - at.y}; };

  EXPECT_TRUE(player.BeforeFrame(0, mapper, flip).empty());
  ASSERT_EQ(input.touches.size(), 1u);
  EXPECT_EQ(input.touches[0].position.y, 80.f);
  input.NextFrame();
  EXPECT_TRUE(player.BeforeFrame(1, mapper, flip).empty());
  // Frame 2 holds two events that go different ways: the move reaches the mapper and shows as x =
  // 30 in the touch, and the key press comes back for the caller to handle.
  const auto keys = player.BeforeFrame(2, mapper, flip);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0]->key, KeyCode::Space);
  EXPECT_EQ(input.touches[0].position.x, 30.f);
  // One call deals with both events of frame 3: the up ends the hold through the mapper, and the
  // quit is returned. No event is left after it, so the player is finished.
  const auto last = player.BeforeFrame(3, mapper, flip);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0]->kind, Kind::Quit);
  EXPECT_FALSE(input.primaryHeld);
  EXPECT_TRUE(player.finished());
}

}  // namespace
}  // namespace lido
