/*
 * Holds the level loader to the real beach club file and to copies of it with a spot changed. The
 * file on disk goes through LevelLoader::Load, while edited copies go as text through
 * LevelLoader::Parse; both give a Result that tests true when it has a level and otherwise carries
 * a message in error. The edits start from BeachClub(), which reads the file into JSON that a test
 * can alter and dump back to text. One parameterised test serves two tables of broken spots, each
 * with the exact message expected. Many of those messages quote figures from the club file, so an
 * edit to that file may call for an edit here.
 */
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/temporary_folder.h"
#include "game/engine_names.h"
#include "game/level/level_loader.h"
#include "tests/support/beach_club.h"

namespace lido {
namespace {

// Reads the file again on each call, so a test may change its copy without touching another
// test's. If the file cannot be opened the text stays empty, and parse throws on empty text, so
// the test fails there instead of going on with an empty level.
nlohmann::json BeachClub() {
  std::ifstream in(test::BeachClubFile());
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

// The loader hands over what the file says; the numbers themselves are the level's tuning and
// may change at any time, so they are read from the file, not written here.
TEST(LevelLoader, TheBeachClubLoadsAsTheFileSays) {
  const LevelLoader::Result result = LevelLoader::Load(test::BeachClubFile());
  // The assertion must come before the level is dereferenced: on a refused file it ends the test
  // and prints the loader's message.
  ASSERT_TRUE(result) << result.error;
  const Level& level = *result.level;
  const nlohmann::json file = BeachClub();
  // Builds a Vector3 from the first three elements of a JSON array, so a whole position can be
  // compared in one expectation.
  auto position = [](const nlohmann::json& p) { return Vector3{p[0], p[1], p[2]}; };

  // A number compared with a JSON value is itself turned into JSON first, so no conversion is
  // written out. The file is const here, which means operator[] cannot add a missing key: every
  // key named below has to exist in the club file.
  EXPECT_EQ(level.table.places, file["table"]["places"]);
  EXPECT_EQ(level.table.capacity, file["table"]["capacity"]);
  EXPECT_EQ(level.table.tag.price, file["table"]["tag"]["price"]);
  EXPECT_EQ(level.settings.washingCapacity, file["settings"]["washingCapacity"]);
  // Unlike its neighbours this expectation is written here, not read from the file: giving the
  // club an extra washing machine means changing this line too.
  EXPECT_TRUE(level.extraWashingMachines.empty());
  // EXPECT_FLOAT_EQ narrows the JSON number to float and forgives the last few bits. A plain
  // comparison works in double, where a time such as 0.1 held as a float reads 0.100000001 and
  // would not match.
  EXPECT_FLOAT_EQ(level.settings.cleaningTime, file["settings"]["cleaningTime"]);
  // JSON values have no subtraction of their own, so both ends are taken out as floats before the
  // width is worked out.
  EXPECT_FLOAT_EQ(level.beach.maxX - level.beach.minX,
                  file["beach"]["maxX"].get<float>() - file["beach"]["minX"].get<float>());
  EXPECT_EQ(level.startingMoney.pieces, file["startingMoney"]["pieces"]);
  EXPECT_EQ(level.extraMoney.pieces, file["extraMoney"]["pieces"]);

  // The counts are asserted, not just expected, because the loops below use one index for both the
  // level and the file; with unequal counts they would read past the end of the shorter one.
  ASSERT_EQ(level.seatGroups.size(), file["seatGroups"].size());
  for (size_t g = 0; g < level.seatGroups.size(); ++g) {
    const nlohmann::json& loungers = file["seatGroups"][g]["loungers"];
    // The group number is added to the message because the same line runs for each group and would
    // not otherwise tell which one differs.
    ASSERT_EQ(level.seatGroups[g].loungers.size(), loungers.size()) << "group " << g;
    for (size_t i = 0; i < loungers.size(); ++i) {
      const Level::Lounger& lounger = level.seatGroups[g].loungers[i];
      EXPECT_EQ(lounger.position, position(loungers[i]["position"])) << "group " << g << " lounger " << i;
      EXPECT_EQ(lounger.price, loungers[i]["price"]) << "group " << g << " lounger " << i;
      EXPECT_EQ(lounger.extraPayAmount, loungers[i]["extraPayAmount"]) << "group " << g << " lounger " << i;
    }
  }
  // Same reason as for the seat groups: the loop after it indexes both lists by the level's count.
  ASSERT_EQ(level.zones.size(), file["zones"].size());
  for (size_t k = 0; k < level.zones.size(); ++k) EXPECT_EQ(level.zones[k].tag.price, file["zones"][k]["tag"]["price"]);

  // What the game itself needs of any level: a zone opens each later group, and the tutorial's
  // loungers (and the two more it sells) lie in the first group.
  EXPECT_EQ(level.zones.size() + 1, level.seatGroups.size());
  // Cast to int because the tutorial's seats are ints, and comparing those with an unsigned size
  // would let a negative seat pass for a huge one.
  const int firstGroup = static_cast<int>(level.seatGroups[0].loungers.size());
  EXPECT_GE(firstGroup, 4);
  // Seats are indexes counted from 0, so each must be strictly below the number of loungers: in a
  // group of 6 the last valid seat is 5.
  for (int seat : {level.tutorial.firstSeat, level.tutorial.secondSeat, level.tutorial.thirdSeat}) {
    EXPECT_LT(seat, firstGroup);
  }
}

// Every towel in the club has a place on the table, so the places are all the towels there can
// be: enough for a towel on every lounger on sale while a full first load is in the machine.
TEST(LevelLoader, TheTowelsThatCanBeInPlayKeepUpWithTheLoungersOnSale) {
  const LevelLoader::Result result = LevelLoader::Load(test::BeachClubFile());
  ASSERT_TRUE(result) << result.error;
  const Level& level = *result.level;
  // The washing capacity is the one the club starts with. For example, 40 places and a first load
  // of 3 leave room for at most 37 loungers, so a lounger added to the file may need another place
  // on the table.
  EXPECT_GE(level.table.places, level.loungerCount() + level.settings.washingCapacity);
}

// A program of the build folder plays the level of its sources from any working folder, even
// one holding another level.
TEST(LevelLoader, TheDefaultLevelIsFoundFromAnyFolder) {
  // The working folder belongs to the whole process, so it is kept here to be put back after each
  // lookup.
  const std::filesystem::path before = std::filesystem::current_path();
  TemporaryFolder elsewhere;
  // Sets up a decoy: a level at the same relative path that a search starting from the working
  // folder would find first.
  std::filesystem::create_directories(elsewhere.File("assets/levels"));
  // The unnamed stream is closed at the end of this statement, so the decoy is fully written
  // before the loop starts.
  std::ofstream(elsewhere.File("assets/levels/beach_club.json")) << "{}";
  for (const std::filesystem::path& folder : {std::filesystem::path("/"), elsewhere.path()}) {
    // The lookup has to run while the other folder is current, so the change goes before
    // DefaultFile() and is undone right after it, before any expectation or later test that may
    // rely on the usual folder.
    std::filesystem::current_path(folder);
    const std::filesystem::path file = LevelLoader::DefaultFile();
    std::filesystem::current_path(before);
    std::error_code ec;
    // Compares the files themselves, not the spelling of their paths. With the error code, a path
    // that does not exist gives false instead of an exception, so the failure still prints the
    // folder and the path found.
    EXPECT_TRUE(std::filesystem::equivalent(file, test::BeachClubFile(), ec)) << folder << ": " << file;
  }
}

// A guest's stay and payment are ranges either way round, as the game itself sets the stay
// from 12 to 8 seconds after the tutorial.
TEST(LevelLoader, TakesAGuestsStayAndPaymentInEitherOrder) {
  // Both pairs are put the wrong way round, 12 before 8 and 31 before 15. The loader must neither
  // refuse them nor swap them: each number has to come back in the field it was written to. The
  // gaps between guests are stricter, as the cases below show.
  nlohmann::json file = BeachClub();
  nlohmann::json& settings = file["settings"];
  settings["minClientTime"] = 12;
  settings["maxClientTime"] = 8;
  settings["minClientMoney"] = 31;
  settings["maxClientMoney"] = 15;
  const LevelLoader::Result result = LevelLoader::Parse(file.dump());
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.level->settings.minClientTime, 12.f);
  EXPECT_EQ(result.level->settings.maxClientTime, 8.f);
  EXPECT_EQ(result.level->settings.minClientMoney, 31);
  EXPECT_EQ(result.level->settings.maxClientMoney, 15);
}

// One way to spoil the club file, with the message it must lead to. The pointer uses slashes where
// the message uses dots and brackets: "/seatGroups/1/loungers/3/price" is reported as
// seatGroups[1].loungers[3].price, both counting from 0.
struct BrokenLevel {
  const char* pointer;   // what is changed, as a JSON pointer
  nlohmann::json value;  // the new value; null removes the key
  const char* message;   // the loader's whole message
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// BrokenLevel. It keeps the report of a failed case to the changed spot instead of dumping the
// whole struct.
void PrintTo(const BrokenLevel& c, std::ostream* os) { *os << c.pointer; }

// Carries no state of its own; it ties the test below to its parameter type, so that both tables
// of cases run through the same body.
class BrokenLevels : public ::testing::TestWithParam<BrokenLevel> {};

// Applies one change to a fresh copy of the club and compares the whole message, so a reworded
// message or a different check firing first fails the case. A new case should therefore break just
// one rule, or the one the loader reports first.
TEST_P(BrokenLevels, AreRefusedWithThePathAndTheProblem) {
  const BrokenLevel& c = GetParam();
  nlohmann::json level = BeachClub();
  const nlohmann::json::json_pointer at(c.pointer);
  // Null is taken as the order to remove, so a case cannot ask for a key that is present with a
  // null value.
  if (c.value.is_null()) {
    // Erasing works on the container, so the pointer is split into its parent and its last part:
    // "/settings/cleaningTime" becomes the settings object and the key "cleaningTime".
    nlohmann::json& parent = level[at.parent_pointer()];
    if (parent.is_array()) {
      // An array is erased by index, and the last part of the pointer is text, hence the
      // conversion. Removing "/zones/2" moves later zones down and leaves 2 zones for 4 seat
      // groups, which is what that case expects to read. An index past the end throws.
      parent.erase(std::stoul(at.back()));
    } else {
      // Erasing a key that is not there does nothing and does not throw; a misspelt pointer shows
      // up below as a level that loads after all.
      parent.erase(at.back());
    }
  } else {
    // Assigning through a pointer adds a key that does not exist yet. The misspelt
    // "/settings/cleaningTme" relies on this: the key is added beside the right one and must be
    // refused as unknown.
    level[at] = c.value;
  }
  const LevelLoader::Result result = LevelLoader::Parse(level.dump());
  EXPECT_FALSE(result);
  // Runs even when the expectation above fails, so the report shows both that the level was
  // accepted and which message was wanted.
  EXPECT_EQ(result.error, c.message);
}

using J = nlohmann::json;
// Expected figures such as the beach from -20 to 20, the table's 40 places and the 4 seat groups
// come from the club file. The message may name another spot than the one changed, when a rule
// spans two values: raising minFOV to 70 is reported at maxFOV, and an extra machine set down on a
// lounger is reported at the lounger. A maxZ of 500 with minZ at -30 makes the beach 530 m long,
// over the 200 m allowed.
INSTANTIATE_TEST_SUITE_P(
    LevelLoader, BrokenLevels,
    ::testing::Values(
        BrokenLevel{"/beachNumber", 3, "beachNumber: must be at most 2, not 3"},
        BrokenLevel{"/nextBeach/price", -1, "nextBeach.price: must be 0 or more, not -1"},
        BrokenLevel{"/nextBeach/position", J::array({0, 0, 90}),
                    "nextBeach.position: lies off the beach: (0, 90) is outside x -20..20, z -30..30"},
        BrokenLevel{"/guests/arrivalGap", J::array({2, 1}),
                    "guests.arrivalGap: must be from 0.1 to 60 s, the shortest first"},
        BrokenLevel{"/guests/wavePause", J::array({0, 4}),
                    "guests.wavePause: must be from 1 to 120 s, the shortest first and below the longest"},
        BrokenLevel{"/look", J::object({{"sky", "blue"}, {"decor", J::array()}}),
                    "look.sky: must be a colour \"#rrggbb\", not \"blue\""},
        BrokenLevel{"/look",
                    J::object({{"sky", "#ffffff"},
                               {"decor", J::array({J::object({{"name", "Pool"},
                                                              {"position", J::array({0, 0, 80})},
                                                              {"size", J::array({1, 1, 1})},
                                                              {"color", "#00ffff"},
                                                              {"solid", true}})})}}),
                    "look.decor[0].position: lies off the beach: (0, 80) is outside x -20..20, z -30..30"},
        BrokenLevel{"/settings/cleaningTime", nullptr, "settings: misses the key \"cleaningTime\""},
        BrokenLevel{"/settings/cleaningTme", 3, "settings.cleaningTme: is not a key the level knows"},
        BrokenLevel{"/settings/washingCapacity", "three",
                    "settings.washingCapacity: must be a whole number, not a string"},
        BrokenLevel{"/settings/washingCapacity", 0, "settings.washingCapacity: must be 1 or more, not 0"},
        BrokenLevel{"/settings/minClientMoney", -1, "settings.minClientMoney: must be 0 or more, not -1"},
        BrokenLevel{"/settings/moneyStackCollectAmount", 0,
                    "settings.moneyStackCollectAmount: must be 1 or more, not 0"},
        BrokenLevel{"/settings/cleaningTimeDelta", 0, "settings.cleaningTimeDelta: must be above 0, not 0"},
        BrokenLevel{"/settings/helperAmount", 21, "settings.helperAmount: must be at most 20, not 21"},
        BrokenLevel{"/settings/tableCapacity", 41,
                    "settings.tableCapacity: must be at most the table's 40 places, not 41"},
        BrokenLevel{"/seatGroups/1/loungers/3/price", -5, "seatGroups[1].loungers[3].price: must be 0 or more, not -5"},
        BrokenLevel{"/seatGroups/2/loungers/0/extraPayAmount", -1,
                    "seatGroups[2].loungers[0].extraPayAmount: must be 0 or more, not -1"},
        BrokenLevel{"/zones/1/tag/price", -300, "zones[1].tag.price: must be 0 or more, not -300"},
        BrokenLevel{"/table/tag/price", -1, "table.tag.price: must be 0 or more, not -1"},
        BrokenLevel{"/seatGroups/0/loungers",
                    J::array({J::parse(R"({"position":[0,0,0],"rotation":0,"price":1,"extraPayAmount":0})")}),
                    "seatGroups[0].loungers: the first seat group needs at least 5 loungers for the tutorial, not 1"},
        BrokenLevel{"/seatGroups/2/loungers", J::array(), "seatGroups[2].loungers: needs at least one lounger"},
        BrokenLevel{"/zones/2", nullptr,
                    "zones: has 2 zones for 4 seat groups; every seat group after the first needs its zone"},
        BrokenLevel{"/guests/templates", J::array(), "guests.templates: needs at least one guest template"},
        BrokenLevel{"/guests/wanderPoints", J::array(), "guests.wanderPoints: needs at least one wander point"},
        BrokenLevel{"/guests/templates/1/color", "blue",
                    "guests.templates[1].color: must be a colour \"#rrggbb\", not \"blue\""},
        BrokenLevel{"/guests/poolSize", 0, "guests.poolSize: must be 1 or more, not 0"},
        BrokenLevel{"/tutorial/thirdSeat", 6, "tutorial.thirdSeat: must be at most 5, not 6"},
        BrokenLevel{"/tutorial/secondSeat", 0, "tutorial.secondSeat: must be another lounger than firstSeat"},
        BrokenLevel{"/layers/triggerPairs/0/1", "Guests", "layers.triggerPairs[0][1]: names no layer: \"Guests\""},
        BrokenLevel{"/layers/names/7", "Staff", "layers.names.7: must be \"Worker\": the game uses layer 7 for it"},
        BrokenLevel{"/layers/names/20", "Seat", "layers.names.20: \"Seat\" already names layer 9"},
        BrokenLevel{"/washingMachine", J::array({30, 0, 0}),
                    "washingMachine: lies off the beach: (30, 0) is outside x -20..20, z -30..30"},
        BrokenLevel{"/seatGroups/3/loungers/4/position", J::array({14, 0, 31}),
                    "seatGroups[3].loungers[4].position: lies off the beach: (14, 31) is outside x -20..20, z -30..30"},
        BrokenLevel{"/table/places", 0, "table.places: must be 1 or more, not 0"},
        BrokenLevel{"/table/spacing", -0.5, "table.spacing: must be above 0, not -0.5"},
        BrokenLevel{
            "/seatGroups/1/loungers/0/position", J::array({10, 0, 0}),
            "seatGroups[1].loungers[0].position: lies outside the area of its zone \"Palm grove\" (zones[0].area)"},
        BrokenLevel{"/guests/entrance", J::array({0, 0, 0}), "guests.entrance: must lie on the promenade"},
        BrokenLevel{"/guests/exit", J::array({0, 0}), "guests.exit: must be a point [x, y, z]"},
        BrokenLevel{"/beach/maxX", -25, "beach.maxX: must be above minX"},
        BrokenLevel{"/table/capacity", 41, "table.capacity: must be at most 40, not 41"},
        BrokenLevel{"/startingMoney/pieces", -6, "startingMoney.pieces: must be 0 or more, not -6"},
        BrokenLevel{"/character", 5, "character: must be an object, not an integer"},
        // What the game could not survive: sizes that exhaust memory, numbers past a float,
        // points off the ground, empty ranges, a club without its contacts.
        BrokenLevel{"/beach/maxX", 1e7, "beach.maxX: must be a number from -1000000 to 1000000"},
        BrokenLevel{"/settings/cleaningTime", 1e39, "settings.cleaningTime: must be a number from -1000000 to 1000000"},
        BrokenLevel{"/beach/maxZ", 500, "beach: must be at most 200 m across"},
        BrokenLevel{"/guests/poolSize", 100000000, "guests.poolSize: must be at most 500, not 100000000"},
        BrokenLevel{"/extraMoney/pieces", 2000000000, "extraMoney.pieces: must be at most 1000, not 2000000000"},
        BrokenLevel{"/character/maxStack", 2147483647, "character.maxStack: must be at most 1000, not 2147483647"},
        BrokenLevel{"/settings/helperMaxStack", 5000, "settings.helperMaxStack: must be at most 1000, not 5000"},
        BrokenLevel{"/settings/washingCapacity", 2147483647,
                    "settings.washingCapacity: must be at most 1000, not 2147483647"},
        BrokenLevel{"/seatGroups/1/loungers/0/price", 2147483647,
                    "seatGroups[1].loungers[0].price: must be at most 1000000, not 2147483647"},
        BrokenLevel{"/washingMachine", J::array({7, 300, -21}),
                    "washingMachine: must stand on the beach: y is 300, not from -1 to 5"},
        BrokenLevel{"/camera/offset", J::array({0, 100000, -11}),
                    "camera.offset: must lie within 100 of what it follows on every axis"},
        BrokenLevel{"/camera/minFOV", 70, "camera.maxFOV: must be minFOV or more"},
        BrokenLevel{"/layers/triggerPairs", J::array(),
                    "layers.triggerPairs: misses the pair [\"Seat\", \"Guest\"], which the game needs"},
        BrokenLevel{"/seatGroups/0/loungers/0/position", J::array({-7, 0, -20}),
                    "seatGroups[0].loungers[0].position: lies on the towel table: their volumes overlap"},
        BrokenLevel{"/extraWashingMachines", J::array({J::object({{"position", J::array({0, 0, 0})}, {"zone", 9}})}),
                    "extraWashingMachines[0].zone: must be at most 2, not 9"},
        BrokenLevel{"/extraWashingMachines", J::array({J::object({{"position", J::array({0, 0, 0})}, {"room", 1}})}),
                    "extraWashingMachines[0].room: is not a key the level knows"},
        BrokenLevel{"/extraWashingMachines", J::array({J::object({{"position", J::array({-10, 0, -11})}})}),
                    "seatGroups[0].loungers[0].position: lies on a washing machine: their volumes overlap"}),
    // Each case is named after the spot it breaks, so a failure says which one.
    [](const ::testing::TestParamInfo<BrokenLevel>& info) {
      // The index keeps names unique, which GoogleTest demands: washingCapacity, for one, is
      // broken in several cases. Inserting a case shifts the number in the names of those after
      // it.
      std::string name = std::to_string(info.index) + "_";
      // Test names may hold just letters, digits and underscores, so each slash becomes an
      // underscore and the first case is called "0__beachNumber". The cast matters because isalnum
      // is undefined for negative char values.
      for (const char* c = info.param.pointer; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// Levels that load but cannot be played: every speed, time and distance keeps to what a club
// plays with, the contacts the character needs are there and loungers stand apart.
INSTANTIATE_TEST_SUITE_P(
    PlayableRanges, BrokenLevels,
    ::testing::Values(
        BrokenLevel{"/character/speed", 1e6, "character.speed: must be from 0.5 to 50 m/s, not 1e+06"},
        BrokenLevel{"/character/speed", 1e-45, "character.speed: must be from 0.5 to 50 m/s, not 1.4013e-45"},
        BrokenLevel{"/guests/templates/1/speed", 1e-45,
                    "guests.templates[1].speed: must be from 0.5 to 50 m/s, not 1.4013e-45"},
        BrokenLevel{"/table/spacing", 1e6, "table.spacing: must be from 0.1 to 2 m, not 1e+06"},
        BrokenLevel{"/paths/1/width", 0.1, "paths[1].width: must be from 0.5 to 20 m, not 0.1"},
        BrokenLevel{"/settings/cleaningTime", 1e5, "settings.cleaningTime: must be from 0.1 to 600 s, not 100000"},
        BrokenLevel{"/settings/helperCleaningTime", 0.01,
                    "settings.helperCleaningTime: must be from 0.1 to 600 s, not 0.01"},
        BrokenLevel{"/settings/washingTime", 601, "settings.washingTime: must be from 0 to 600 s, not 601"},
        BrokenLevel{"/settings/washingTimeDelta", 100,
                    "settings.washingTimeDelta: must be from 0.001 to 60 s, not 100"},
        BrokenLevel{"/settings/maxClientTime", 4000, "settings.maxClientTime: must be from 0 to 3600 s, not 4000"},
        BrokenLevel{"/camera/lerpTime", 1000, "camera.lerpTime: must be from 0.01 to 100 s, not 1000"},
        BrokenLevel{"/layers/triggerPairs/8", nullptr,
                    "layers.triggerPairs: misses the pair [\"Default\", \"Money\"], which the game needs"},
        BrokenLevel{"/layers/triggerPairs/9", nullptr,
                    "layers.triggerPairs: misses the pair [\"Ignore Raycast\", \"Worker\"], which the game needs"},
        BrokenLevel{"/seatGroups/0/loungers/1/position", J::array({-9, 0, -10}),
                    "seatGroups[0].loungers[1].position: overlaps seatGroups[0].loungers[0]: their volumes overlap"}),
    [](const ::testing::TestParamInfo<BrokenLevel>& info) {
      // The index starts again from 0 in this table; the PlayableRanges prefix keeps its names
      // apart from those of the first. Here it separates the two cases for "/character/speed".
      std::string name = std::to_string(info.index) + "_";
      // Same spelling rule as in the first table: the third case, "/guests/templates/1/speed",
      // ends up as "2__guests_templates_1_speed".
      for (const char* c = info.param.pointer; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// What a JSON value cannot show: the file's text itself.
TEST(LevelLoader, RefusesWhatTheParserWouldAcceptQuietlyOrAbortOn) {
  // The indent of 1 is needed for the searches below: an indented dump writes a space after the
  // colon, as in "settings": {, while the compact form has none and would not match.
  const std::string file = BeachClub().dump(1);
  // Works on its own copy of the text and changes the first match, so the cases stay independent
  // of each other.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = file;
    const size_t at = text.find(from);
    // ASSERT_NE cannot be used in a lambda that returns a value. If the text is not found this
    // records what was searched for, and the replace below then throws on the bad position, ending
    // the test.
    EXPECT_NE(at, std::string::npos) << from;
    // replace gives a reference to the local string, but the lambda's return type is deduced as a
    // plain std::string, so the caller gets a value of its own.
    return text.replace(at, from.size(), to);
  };
  // Two kinds of text that a JSON value cannot carry: numbers beyond the range of a double, such
  // as 1e400, and keys given twice. The array case puts 1e999 after a 7, so the bad number sits at
  // index 1 and the path must say washingMachine[1]. In the first case cleaningTime is also
  // doubled, but the unreadable number comes earlier in the text and is what must be reported.
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {replaced("\"settings\": {", "\"settings\": {\"cleaningTime\": 1e400, "),
       "settings.cleaningTime: cannot be read: "},
      {replaced("\"washingMachine\": [", "\"washingMachine\": [7, 1e999, "), "washingMachine[1]: cannot be read: "},
      // The file's own cleaningTime follows: JSON alone would keep whichever comes last.
      {replaced("\"settings\": {", "\"settings\": {\"cleaningTime\": 0.1, "), "settings.cleaningTime: is given twice"},
      {replaced("\"table\": {", "\"table\": {\"places\": 12, "), "table.places: is given twice"},
  };
  for (const auto& c : cases) {
    const LevelLoader::Result result = LevelLoader::Parse(c.text);
    EXPECT_FALSE(result);
    // rfind with position 0 looks for a match at the very start, so this checks the beginning of
    // the message. What follows "cannot be read: " is left open, so a change in that detail does
    // not break the test.
    EXPECT_EQ(result.error.rfind(c.message, 0), 0u) << result.error;
  }
}

TEST(LevelLoader, DoesNotReadAFileFarLargerThanALevel) {
  // The name is fixed because the expected message quotes it.
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "lido-huge-level.json";
  {
    // The inner block closes the stream, so everything is on disk before the loader looks at the
    // file.
    std::ofstream out(file);
    // The name alone is as long as the limit and the text around it adds 12 bytes, so the file is
    // just over. It is otherwise well-formed JSON, which leaves the size as the reason the message
    // must give.
    out << "{\"name\": \"" << std::string(LevelLoader::kMaxFileSize, 'x') << "\"}";
  }
  const LevelLoader::Result result = LevelLoader::Load(file);
  // Removed before the check, as the result already holds its message and the large file need not
  // outlive the load.
  std::filesystem::remove(file);
  EXPECT_EQ(result.error, "lido-huge-level.json: the level file is larger than 1048576 bytes");
}

TEST(LevelLoader, NamesTheFileWhenItCannotBeReadOrParsed) {
  // A file that cannot be opened comes back as an error in the result, not as an exception, and
  // the message repeats the path as it was passed in.
  EXPECT_EQ(LevelLoader::Load("no/such/level.json").error, "cannot open the level file no/such/level.json");
  const LevelLoader::Result bad = LevelLoader::Parse("{\"name\": \"Beach club\",");
  EXPECT_FALSE(bad);
  EXPECT_NE(bad.error.find("not valid JSON"), std::string::npos) << bad.error;
  // The text is 22 characters long and stops after the comma, so the parser meets the end of input
  // at column 23. Changing the text above moves this number.
  EXPECT_NE(bad.error.find("line 1, column 23"), std::string::npos) << bad.error;
  // This text is valid JSON with the wrong outermost type. There is no key to name at that depth,
  // so the message speaks of "the level" where others give a path.
  EXPECT_EQ(LevelLoader::Parse("[]").error, "the level: must be an object, not an array");
}

}  // namespace
}  // namespace lido

namespace lido {
namespace {

// A damaged file may hold a key of megabytes: the message names it short.
TEST(LevelLoader, AnUnknownKeyIsEchoedShort) {
  nlohmann::json level = BeachClub();
  // operator[] creates the key, so the settings stay complete and the unknown key is the one thing
  // wrong with them.
  level["settings"][std::string(100000, 'k')] = 3;
  const LevelLoader::Result result = LevelLoader::Parse(level.dump());
  EXPECT_FALSE(result);
  // Of the 100000 characters the message keeps the first 40 and marks the cut with three dots; the
  // path before the key stays whole.
  EXPECT_EQ(result.error, "settings." + std::string(40, 'k') + "...: is not a key the level knows");
}

}  // namespace
}  // namespace lido
