#include "game/level/level_loader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/user_text.h"
#include "engine/core/vector2.h"
#include "engine/platform/atomic_file.h"
#include "game/engine_names.h"
#include "game/core/installed_data.h"
#include "game/core/player_data_limits.h"
#include "game/core/progress_file.h"
#include "game/level/layers.h"
#include "game/level/lounger_prefab.h"
#include "game/level/towel_table_prefab.h"
#include "game/level/upgrade_stand_prefab.h"
#include "game/level/washing_machine_prefab.h"

namespace lido {
namespace {

using Json = nlohmann::json;

// A problem in the level, with the JSON path it was found at.
struct LevelError {
  // Dotted keys and bracketed indexes, such as zones[2].tag.price.
  std::string path;
  std::string problem;
};

// Ends the whole read at once, so code after a check can rely on it without an else branch.
// LevelError does not derive from std::exception; the handlers in Parse catch it by its own type.
[[noreturn]] void Fail(const std::string& path, const std::string& problem) { throw LevelError{path, problem}; }

// The stream's default format drops trailing zeros: 200 prints as "200", where std::to_string
// would give "200.000000".
std::string Number(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

std::string Item(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

// No value of a beach club comes near these; anything beyond is a typo or a hostile file, and
// would overflow a float, exhaust memory or stall the start.
constexpr double kLargestNumber = 1e6;
// Far below INT_MAX, so a count checked against it narrows to int without loss.
constexpr long long kLargestCount = 1000000;  // prices, payments, money
// Bounds path widths and obstacle sizes too.
constexpr float kWidestBeach = 200.f;         // metres along either axis
constexpr int kMostGuests = 500;
constexpr int kMostMoneyPieces = 1000;
// Points on the beach stand on its ground, give or take a step.
constexpr float kLowestPoint = -1.f;
constexpr float kHighestPoint = 5.f;
constexpr float kFarthestOffset = 100.f;  // camera and tutorial arrow, from what they follow

// The speeds, times and distances a club plays with. Each value of the level must lie in its
// range: beyond it the level loads but is no game (a guest at 1e-45 m/s never arrives, a
// character at 1e6 m/s leaves the beach in one frame, a table 1e6 m wide has no way round it).
struct PlayableRange {
  double lowest, highest;
  const char* unit;
};
constexpr PlayableRange kWalkingSpeed{0.5, 50, "m/s"};    // the character, the guests
constexpr PlayableRange kWorkTime{0.1, 600, "s"};         // cleaning and washing a load
constexpr PlayableRange kWashingTime{0, 600, "s"};        // 0: the machine washes at once
constexpr PlayableRange kUpgradeStep{0.001, 60, "s"};     // what one time upgrade takes off
constexpr PlayableRange kStayTime{0, 3600, "s"};          // a guest on a lounger
constexpr PlayableRange kCameraLerpTime{0.01, 100, "s"};  // the camera catching up
constexpr PlayableRange kTableSpacing{0.1, 2, "m"};       // between two towels on the table
constexpr PlayableRange kPathWidth{0.5, 20, "m"};

// Integers are asked about first because is_number is true for them as well. The last line picks
// the article: "an object" and "an array", but "a string" and "a null".
std::string TypeName(const Json& j) {
  if (j.is_number_integer()) return "an integer";
  if (j.is_number()) return "a number";
  return std::string("a") + (j.is_object() || j.is_array() ? "n " : " ") + j.type_name();
}

// Why `j` is not a number the level can use, or empty.
std::string CheckedNumber(const Json& j) {
  // The type test must come first: get<double> throws the library's own exception on a string, and
  // that would carry no path. The problem is returned rather than thrown because callers build the
  // path differently, Real from a key and ReadPoint from an index.
  if (!j.is_number()) return "must be a number, not " + TypeName(j);
  const double v = j.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > kLargestNumber) return "must be a number from -1000000 to 1000000";
  return "";
}

// One JSON object being read: every key must be read exactly once, so a misspelt key is
// reported instead of silently falling back to a default.
class Reader {
 public:
  // Keeps a reference to the JSON, so the parsed document must outlive the reader. The body can
  // use Where() because the members are already initialised by then.
  Reader(const Json& json, std::string path) : json_(json), path_(std::move(path)) {
    if (!json_.is_object()) Fail(Where(), "must be an object, not " + TypeName(json_));
  }
  // Unread keys are not looked for here, since Done throws and an exception leaving a destructor
  // would end the program. Each finished object therefore needs its own call to Done.
  ~Reader() = default;

  const std::string& path() const { return path_; }
  // With path "zones[0].tag", the key "price" gives "zones[0].tag.price"; at the root, whose path
  // is empty, there is no leading dot.
  std::string At(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
  // Does not mark the key as read, so a key that is only asked about still fails in Done.
  bool Has(const std::string& key) const { return json_.contains(key); }

  // The typed getters below go through here, which is what makes Done's bookkeeping complete. A
  // missing key is reported against the object, as it has no place of its own. The result refers
  // into the document and is no copy.
  const Json& Get(const std::string& key) {
    auto it = json_.find(key);
    if (it == json_.end()) Fail(Where(), "misses the key \"" + key + "\"");
    read_.insert(key);
    return *it;
  }

  // Stays in double so that the bounds in FloatAtLeast and Positive are tested on the value as
  // written, before it is rounded to float.
  double Real(const std::string& key) {
    const Json& j = Get(key);
    if (const std::string problem = CheckedNumber(j); !problem.empty()) Fail(At(key), problem);
    return j.get<double>();
  }
  float Float(const std::string& key) { return static_cast<float>(Real(key)); }
  float FloatAtLeast(const std::string& key, double min) {
    const double v = Real(key);
    if (v < min) Fail(At(key), "must be " + Number(min) + " or more, not " + Number(v));
    return static_cast<float>(v);
  }
  float Positive(const std::string& key) {
    const double v = Real(key);
    if (!(v > 0)) Fail(At(key), "must be above 0, not " + Number(v));
    return static_cast<float>(v);
  }
  // Both bounds are inclusive and are compared as long long before the cast, so 3000000000 is
  // refused against INT_MAX instead of wrapping. A value written as 3.0 counts as a floating-point
  // number and is refused too. Callers must keep min and max within int.
  int Int(const std::string& key, long long min = INT_MIN, long long max = INT_MAX) {
    const Json& j = Get(key);
    if (!j.is_number_integer()) Fail(At(key), "must be a whole number, not " + TypeName(j));
    const long long v = j.get<long long>();
    if (v < min) Fail(At(key), "must be " + std::to_string(min) + " or more, not " + std::to_string(v));
    if (v > max) Fail(At(key), "must be at most " + std::to_string(max) + ", not " + std::to_string(v));
    return static_cast<int>(v);
  }
  // Prices, payments and counts: never below 0.
  int Count(const std::string& key) { return Int(key, 0, kLargestCount); }
  std::string String(const std::string& key) {
    const Json& j = Get(key);
    if (!j.is_string()) Fail(At(key), "must be a string, not " + TypeName(j));
    return j.get<std::string>();
  }
  // Only the array's own key is marked as read. Elements that are objects need a Reader each, or
  // their unknown keys would pass unnoticed.
  const Json& Array(const std::string& key) {
    const Json& j = Get(key);
    if (!j.is_array()) Fail(At(key), "must be an array, not " + TypeName(j));
    return j;
  }
  // The child starts with an empty set of read keys and its own path; the parent's Done does not
  // look inside it.
  Reader Object(const std::string& key) { return Reader(Get(key), At(key)); }
  Vector3 Point(const std::string& key) { return ReadPoint(Get(key), At(key)); }
  // An offset from what it follows, within kFarthestOffset on every axis.
  Vector3 Offset(const std::string& key) {
    // The limit holds for each axis by itself, not for the distance: (100, 100, 100) passes.
    const Vector3 p = Point(key);
    if (std::fabs(p.x) > kFarthestOffset || std::fabs(p.y) > kFarthestOffset || std::fabs(p.z) > kFarthestOffset) {
      Fail(At(key), "must lie within " + Number(kFarthestOffset) + " of what it follows on every axis");
    }
    return p;
  }

  // Static, so that points without a key, such as the elements of wanderPoints, can be read with a
  // path built by the caller.
  static Vector3 ReadPoint(const Json& j, const std::string& path) {
    if (!j.is_array() || j.size() != 3) Fail(path, "must be a point [x, y, z]");
    Vector3 p;
    // Maps the array index to a coordinate, so a bad z in "start" is reported as
    // character.start[2].
    float* out[] = {&p.x, &p.y, &p.z};
    for (size_t i = 0; i < 3; ++i) {
      if (const std::string problem = CheckedNumber(j[i]); !problem.empty()) Fail(Item(path, i), problem);
      *out[i] = j[i].get<float>();
    }
    return p;
  }

  // Every key was read; call once the object is done.
  void Done() const {
    for (auto it = json_.begin(); it != json_.end(); ++it) {
      // Echoed short: a damaged file may hold a key of megabytes.
      if (!read_.count(it.key())) Fail(At(EchoOf(it.key())), "is not a key the level knows");
    }
  }

 private:
  std::string Where() const { return path_.empty() ? "the level" : path_; }
  const Json& json_;
  std::string path_;
  std::set<std::string> read_;
};

Color ReadColor(Reader& r, const std::string& key) {
  const std::string text = r.String(key);
  // Reads the two digits at `at`. Both are checked before std::stoi, which would accept "+f" and
  // would stop quietly at the "f" of "fz". The cast to unsigned char is needed because
  // std::isxdigit is undefined for negative values, which bytes of non-ASCII text can be.
  auto hex = [&](size_t at) -> float {
    const std::string digits = text.substr(at, 2);
    if (digits.size() != 2 || !std::isxdigit(static_cast<unsigned char>(digits[0])) ||
        !std::isxdigit(static_cast<unsigned char>(digits[1]))) {
      Fail(r.At(key), "must be a colour \"#rrggbb\", not \"" + text + "\"");
    }
    return static_cast<float>(std::stoi(digits, nullptr, 16)) / 255.f;
  };
  // Must run before the calls to hex, since substr throws when its start lies past the end of the
  // text. "#ff8000" becomes 1, 128/255 (about 0.502) and 0.
  if (text.size() != 7 || text[0] != '#') Fail(r.At(key), "must be a colour \"#rrggbb\", not \"" + text + "\"");
  return Color(hex(1), hex(3), hex(5));
}

Level::Area ReadArea(Reader r) {
  Level::Area a;
  a.minX = r.Float("minX");
  a.maxX = r.Float("maxX");
  a.minZ = r.Float("minZ");
  a.maxZ = r.Float("maxZ");
  // Equal edges are refused as well, so an area has some extent on both axes.
  if (a.minX >= a.maxX) Fail(r.At("maxX"), "must be above minX");
  if (a.minZ >= a.maxZ) Fail(r.At("maxZ"), "must be above minZ");
  if (a.maxX - a.minX > kWidestBeach || a.maxZ - a.minZ > kWidestBeach) {
    Fail(r.path(), "must be at most " + Number(kWidestBeach) + " m across");
  }
  r.Done();
  return a;
}

// The layers the game's code uses by number; the level must name them at those numbers.
struct KnownLayer {
  // Used in both directions: ReadLayers checks names by number, and LayerName finds a name for a
  // message.
  int layer;
  const char* name;
};
constexpr KnownLayer kGameLayers[] = {
    {Layers::Default, "Default"},
    {Layers::IgnoreRaycast, "Ignore Raycast"},
    {Layers::UI, "UI"},
    {Layers::Ground, "Ground"},
    {Layers::Worker, "Worker"},
    {Layers::Guest, "Guest"},
    {Layers::Seat, "Seat"},
    {Layers::TowelTable, "TowelTable"},
    {Layers::Money, "Money"},
    {Layers::Unlockable, "Unlockable"},
    {Layers::Obstacle, "Obstacle"},
    {Layers::Machine, "Machine"},
    {Layers::Stand, "Stand"},
};

// The trigger contacts the club runs on.
constexpr std::pair<int, int> kGameTriggerPairs[] = {
    {Layers::Seat, Layers::Guest},
    {Layers::Seat, Layers::Worker},
    {Layers::TowelTable, Layers::Worker},
    {Layers::Machine, Layers::Worker},
    {Layers::Money, Layers::Worker},
    {Layers::Unlockable, Layers::Worker},
    {Layers::Stand, Layers::Worker},
    // The character's money collector sits on the default layer; the tutorial's arrow ignores
    // raycasts but goes away when the character reaches it.
    {Layers::Default, Layers::Money},
    {Layers::IgnoreRaycast, Layers::Worker},
};

const char* LayerName(int layer) {
  for (const KnownLayer& known : kGameLayers) {
    if (known.layer == layer) return known.name;
  }
  // Not reached for the pairs in kGameTriggerPairs, whose layers all have an entry in kGameLayers.
  return "?";
}

// Works in three steps that build on each other: names by number, then pairs translated from names
// to numbers, then the contacts the game needs. The level keys its names by number, "0" to "31",
// but writes its pairs with names.
Level::LayerTable ReadLayers(Reader r) {
  Level::LayerTable table;
  Reader names = r.Object("names");
  std::map<std::string, int> byName;
  // Checked ahead of the main loop so that the message can give the name expected at the missing
  // number.
  for (const KnownLayer& known : kGameLayers) {
    const std::string key = std::to_string(known.layer);
    if (!names.Has(key)) Fail(names.path(), "misses layer " + key + " (\"" + known.name + "\")");
  }
  // Walks the possible numbers rather than the keys present, which puts table.names in ascending
  // order. A key such as "32" or "07" is never read here, so names.Done() reports it.
  for (int layer = 0; layer < 32; ++layer) {
    const std::string key = std::to_string(layer);
    if (!names.Has(key)) continue;
    const std::string name = names.String(key);
    if (name.empty()) Fail(names.At(key), "must not be empty");
    // Names must be unique because the pairs below find their layers by name alone. The entry
    // exists at this point, so byName[name] does not insert one.
    if (byName.count(name)) Fail(names.At(key), "\"" + name + "\" already names layer " + std::to_string(byName[name]));
    // Layers outside kGameLayers may carry any name that is still free.
    for (const KnownLayer& known : kGameLayers) {
      if (known.layer == layer && name != known.name) {
        Fail(names.At(key), "must be \"" + std::string(known.name) + "\": the game uses layer " + key + " for it");
      }
    }
    byName[name] = layer;
    table.names.emplace_back(layer, name);
  }
  names.Done();

  // Turns one list of name pairs into layer numbers, in the order given; an empty list is
  // accepted. It reads byName, so it can only run once all names are in.
  auto pairs = [&](const std::string& key) {
    std::vector<std::pair<int, int>> out;
    const Json& list = r.Array(key);
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string at = Item(r.At(key), i);
      const Json& pair = list[i];
      // The size is tested before indexing, because operator[] on a const JSON array does not
      // check its range.
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
        Fail(at, "must be a pair of layer names [\"A\", \"B\"]");
      }
      int layer[2];
      for (size_t k = 0; k < 2; ++k) {
        const std::string name = pair[k].get<std::string>();
        auto it = byName.find(name);
        // The path reaches down to the single name, for example layers.triggerPairs[2][1].
        if (it == byName.end()) Fail(Item(at, k), "names no layer: \"" + name + "\"");
        layer[k] = it->second;
      }
      out.emplace_back(layer[0], layer[1]);
    }
    return out;
  };
  table.ignoreCollisions = pairs("ignoreCollisions");
  table.triggerPairs = pairs("triggerPairs");
  // Without these contacts guests never lie down, workers never take or lay a towel, no money
  // is ever picked up or spent, and the tutorial's arrow never goes away.
  for (const std::pair<int, int>& needed : kGameTriggerPairs) {
    const int a = needed.first, b = needed.second;
    // The order within a pair does not matter: ["Worker", "Seat"] satisfies the needed pair of
    // Seat and Worker.
    const bool listed = std::any_of(table.triggerPairs.begin(), table.triggerPairs.end(), [&](const auto& p) {
      return (p.first == a && p.second == b) || (p.first == b && p.second == a);
    });
    if (!listed) {
      Fail(r.At("triggerPairs"),
           std::string("misses the pair [\"") + LayerName(a) + "\", \"" + LayerName(b) + "\"], which the game needs");
    }
  }
  r.Done();
  return table;
}

Level::Tuning ReadSettings(Reader r) {
  Level::Tuning s;
  s.moneyStackCollectAmount = r.Int("moneyStackCollectAmount", 1, kLargestCount);
  s.cleaningTime = r.Positive("cleaningTime");
  s.cleaningTimeDelta = r.FloatAtLeast("cleaningTimeDelta", 0);
  s.helperCleaningTime = r.Positive("helperCleaningTime");
  s.helperCleaningTimeDelta = r.FloatAtLeast("helperCleaningTimeDelta", 0);
  s.washingTime = r.FloatAtLeast("washingTime", 0);
  s.washingTimeDelta = r.Positive("washingTimeDelta");
  s.washingCapacity = r.Int("washingCapacity", 1, PlayerDataLimits::kMostWashingCapacity);
  s.tableCapacity = r.Int("tableCapacity", 1);
  s.helperAmount = r.Int("helperAmount", 0, PlayerDataLimits::kMostHelpers);
  s.helperMaxStack = r.Int("helperMaxStack", 1, PlayerDataLimits::kMostStack);
  s.minClientTime = r.FloatAtLeast("minClientTime", 0);
  s.maxClientTime = r.FloatAtLeast("maxClientTime", 0);
  s.minClientMoney = r.Count("minClientMoney");
  s.maxClientMoney = r.Count("maxClientMoney");
  // The time upgrades are priced by their steps: a zero step would divide by zero.
  if (s.cleaningTimeDelta <= 0) Fail(r.At("cleaningTimeDelta"), "must be above 0, not 0");
  if (s.helperCleaningTimeDelta <= 0) Fail(r.At("helperCleaningTimeDelta"), "must be above 0, not 0");
  // A guest's stay and payment take their two numbers in either order: neither order is an
  // empty range the game cannot survive. The stay is drawn between the two, a payment whose
  // maximum is not above its minimum pays the minimum, and the game itself runs with a minimum
  // stay of 12 seconds and a maximum of 8 after the tutorial.
  r.Done();
  return s;
}

class LevelReader {
 public:
  Level Read(const Json& root) {
    Reader r(root, "");
    level_.name = r.String("name");
    level_.beach = ReadArea(r.Object("beach"));
    level_.promenade = ReadArea(r.Object("promenade"));
    level_.layers = ReadLayers(r.Object("layers"));
    ReadCharacter(r.Object("character"));
    ReadCamera(r.Object("camera"));
    ReadRecord(r.Object("record"));
    level_.settings = ReadSettings(r.Object("settings"));
    ReadGuests(r.Object("guests"));
    ReadPaths(r);
    ReadObstacles(r);
    ReadTable(r.Object("table"));
    level_.washingMachine = Spot(r, "washingMachine");
    level_.upgradeStand = Spot(r, "upgradeStand");
    level_.helperSpawn = Spot(r, "helperSpawn");
    level_.startingMoney = ReadPile(r.Object("startingMoney"));
    level_.extraMoney = ReadPile(r.Object("extraMoney"));
    ReadSeatGroups(r);
    ReadZones(r);
    ReadTutorial(r.Object("tutorial"));
    if (r.Has("beachNumber")) level_.beachNumber = r.Int("beachNumber", 1, ProgressFile::kBeaches);
    if (r.Has("look")) ReadLook(r.Object("look"));
    if (r.Has("nextBeach")) level_.nextBeach = ReadTag(r.Object("nextBeach"));
    if (r.Has("extraWashingMachines")) ReadExtraMachines(r);
    r.Done();
    CheckPlayableRanges();
    CheckPromenade();
    CheckLoungersClearOfFixtures();
    CheckLoungersApart();
    return level_;
  }

 private:
  // Needs level_.beach, which is why Read fills it before anything that has a position. The point
  // is returned unchanged, so the check can wrap the read in one expression. Both height limits
  // are allowed values.
  Vector3 OnBeach(Vector3 p, const std::string& path) {
    if (p.y < kLowestPoint || p.y > kHighestPoint) {
      Fail(path, "must stand on the beach: y is " + Number(p.y) + ", not from " + Number(kLowestPoint) + " to " +
                     Number(kHighestPoint));
    }
    if (!level_.beach.Contains(p)) {
      Fail(path, "lies off the beach: (" + Number(p.x) + ", " + Number(p.z) + ") is outside x " +
                     Number(level_.beach.minX) + ".." + Number(level_.beach.maxX) + ", z " + Number(level_.beach.minZ) +
                     ".." + Number(level_.beach.maxZ));
    }
    return p;
  }
  Vector3 Spot(Reader& r, const std::string& key) { return OnBeach(r.Point(key), r.At(key)); }

  void ReadCharacter(Reader r) {
    level_.character.start = Spot(r, "start");
    level_.character.speed = r.Positive("speed");
    level_.character.maxStack = r.Int("maxStack", 1, PlayerDataLimits::kMostStack);
    r.Done();
  }
  void ReadCamera(Reader r) {
    level_.camera.offset = r.Offset("offset");
    level_.camera.lerpTime = r.Positive("lerpTime");
    level_.camera.minFOV = r.Positive("minFOV");
    level_.camera.maxFOV = r.Positive("maxFOV");
    if (level_.camera.maxFOV >= 180.f) Fail(r.At("maxFOV"), "must be below 180 degrees");
    if (level_.camera.minFOV > level_.camera.maxFOV) Fail(r.At("maxFOV"), "must be minFOV or more");
    r.Done();
  }
  void ReadRecord(Reader r) {
    level_.record.money = r.Count("money");
    level_.record.level = r.Count("level");
    r.Done();
  }
  void ReadGuests(Reader r) {
    Level::Guests& g = level_.guests;
    g.poolSize = r.Int("poolSize", 1, kMostGuests);
    g.maxRandomExtraClients = r.Int("maxRandomExtraClients", 0, kMostGuests);
    if (r.Has("arrivalGap")) {
      const Json& gap = r.Array("arrivalGap");
      if (gap.size() != 2 || !gap[0].is_number() || !gap[1].is_number())
        Fail(r.At("arrivalGap"), "must be [shortest, longest] in seconds");
      g.minArrivalGap = gap[0].get<float>();
      g.maxArrivalGap = gap[1].get<float>();
      if (!(g.minArrivalGap >= 0.1f) || !(g.maxArrivalGap >= g.minArrivalGap) || g.maxArrivalGap > 60.f)
        Fail(r.At("arrivalGap"), "must be from 0.1 to 60 s, the shortest first");
    }
    if (r.Has("afterTutorial")) {
      Reader a = r.Object("afterTutorial");
      g.playMaxStressClients = a.Int("maxStressClients", 0, kMostGuests);
      g.playMaxRandomExtraClients = a.Int("maxRandomExtraClients", 0, kMostGuests);
      a.Done();
    }
    if (r.Has("wavePause")) {
      const Json& pause = r.Array("wavePause");
      if (pause.size() != 2 || !pause[0].is_number_integer() || !pause[1].is_number_integer())
        Fail(r.At("wavePause"), "must be [shortest, longest] in whole seconds");
      g.minWavePause = pause[0].get<int>();
      g.maxWavePause = pause[1].get<int>();
      if (g.minWavePause < 1 || g.maxWavePause <= g.minWavePause || g.maxWavePause > 120)
        Fail(r.At("wavePause"), "must be from 1 to 120 s, the shortest first and below the longest");
    }
    g.maxStressClients = r.Int("maxStressClients", 0, kMostGuests);
    g.entrance = Spot(r, "entrance");
    g.exit = Spot(r, "exit");
    const Json& wander = r.Array("wanderPoints");
    if (wander.empty()) Fail(r.At("wanderPoints"), "needs at least one wander point");
    for (size_t i = 0; i < wander.size(); ++i) {
      const std::string at = Item(r.At("wanderPoints"), i);
      g.wanderPoints.push_back(OnBeach(Reader::ReadPoint(wander[i], at), at));
    }
    const Json& templates = r.Array("templates");
    if (templates.empty()) Fail(r.At("templates"), "needs at least one guest template");
    for (size_t i = 0; i < templates.size(); ++i) {
      Reader t(templates[i], Item(r.At("templates"), i));
      Level::GuestTemplate guest;
      guest.name = t.String("name");
      guest.speed = t.Positive("speed");
      guest.color = ReadColor(t, "color");
      t.Done();
      g.templates.push_back(guest);
    }
    r.Done();
  }
  void ReadPaths(Reader& r) {
    const Json& list = r.Array("paths");
    for (size_t i = 0; i < list.size(); ++i) {
      Reader p(list[i], Item(r.At("paths"), i));
      Level::Path path;
      path.from = Spot(p, "from");
      path.to = Spot(p, "to");
      path.width = p.Positive("width");
      if (path.width > kWidestBeach) Fail(p.At("width"), "must be at most " + Number(kWidestBeach) + " m");
      p.Done();
      level_.paths.push_back(path);
    }
  }
  void ReadLook(Reader r) {
    level_.look.sky = ReadColor(r, "sky");
    const Json& list = r.Array("decor");
    for (size_t i = 0; i < list.size(); ++i) {
      Reader d(list[i], Item(r.At("decor"), i));
      Level::Decor decor;
      decor.name = d.String("name");
      if (d.Has("solid")) {
        const Json& solid = d.Get("solid");
        if (!solid.is_boolean()) Fail(d.At("solid"), "must be true or false, not " + TypeName(solid));
        decor.solid = solid.get<bool>();
      }
      // Decor may reach over the sea (a pier); what is walked around stands on the sand.
      decor.position = decor.solid ? Spot(d, "position") : d.Offset("position");
      decor.size = d.Point("size");
      if (decor.size.x <= 0 || decor.size.y <= 0 || decor.size.z <= 0 || decor.size.x > kWidestBeach ||
          decor.size.y > kWidestBeach || decor.size.z > kWidestBeach)
        Fail(d.At("size"), "must be above 0 and at most " + Number(kWidestBeach) + " m in every axis");
      decor.color = ReadColor(d, "color");
      d.Done();
      level_.look.decor.push_back(decor);
    }
    r.Done();
  }
  void ReadObstacles(Reader& r) {
    const Json& list = r.Array("obstacles");
    for (size_t i = 0; i < list.size(); ++i) {
      Reader o(list[i], Item(r.At("obstacles"), i));
      Level::Obstacle obstacle;
      obstacle.name = o.String("name");
      obstacle.position = Spot(o, "position");
      obstacle.size = o.Point("size");
      if (obstacle.size.x <= 0 || obstacle.size.y <= 0 || obstacle.size.z <= 0)
        Fail(o.At("size"), "must be above 0 in every axis");
      if (obstacle.size.x > kWidestBeach || obstacle.size.y > kWidestBeach || obstacle.size.z > kWidestBeach)
        Fail(o.At("size"), "must be at most " + Number(kWidestBeach) + " m in every axis");
      o.Done();
      level_.obstacles.push_back(obstacle);
    }
  }
  Level::PriceTag ReadTag(Reader r) {
    Level::PriceTag tag;
    tag.position = Spot(r, "position");
    tag.price = r.Count("price");
    r.Done();
    return tag;
  }
  void ReadTable(Reader r) {
    Level::TowelTable& t = level_.table;
    t.position = Spot(r, "position");
    t.places = r.Int("places", 1, 40);
    t.spacing = r.Positive("spacing");
    t.capacity = r.Int("capacity", 1, t.places);
    t.tag = ReadTag(r.Object("tag"));
    r.Done();
    if (level_.settings.tableCapacity > t.places) {
      Fail("settings.tableCapacity", "must be at most the table's " + std::to_string(t.places) + " places, not " +
                                         std::to_string(level_.settings.tableCapacity));
    }
  }
  Level::MoneyPile ReadPile(Reader r) {
    Level::MoneyPile pile;
    pile.position = Spot(r, "position");
    pile.pieces = r.Int("pieces", 0, kMostMoneyPieces);
    r.Done();
    return pile;
  }
  void ReadSeatGroups(Reader& r) {
    const Json& groups = r.Array("seatGroups");
    if (groups.empty()) Fail(r.At("seatGroups"), "needs at least one seat group");
    for (size_t g = 0; g < groups.size(); ++g) {
      Reader group(groups[g], Item(r.At("seatGroups"), g));
      const Json& loungers = group.Array("loungers");
      // The tutorial walks the player through the first five loungers of the first group.
      if (g == 0 && loungers.size() < 5) {
        Fail(group.At("loungers"),
             "the first seat group needs at least 5 loungers for the tutorial, not " + std::to_string(loungers.size()));
      }
      if (loungers.empty()) Fail(group.At("loungers"), "needs at least one lounger");
      Level::SeatGroup seatGroup;
      for (size_t i = 0; i < loungers.size(); ++i) {
        Reader l(loungers[i], Item(group.At("loungers"), i));
        Level::Lounger lounger;
        lounger.position = Spot(l, "position");
        lounger.rotation = l.Float("rotation");
        lounger.price = l.Count("price");
        lounger.extraPayAmount = l.Count("extraPayAmount");
        l.Done();
        seatGroup.loungers.push_back(lounger);
      }
      group.Done();
      level_.seatGroups.push_back(seatGroup);
    }
  }
  void ReadZones(Reader& r) {
    const Json& zones = r.Array("zones");
    // Zone k opens seat group k + 1: one zone for every seat group after the first.
    if (zones.size() + 1 != level_.seatGroups.size()) {
      Fail(r.At("zones"), "has " + std::to_string(zones.size()) + " zones for " +
                              std::to_string(level_.seatGroups.size()) +
                              " seat groups; every seat group after the first needs its zone");
    }
    for (size_t k = 0; k < zones.size(); ++k) {
      Reader z(zones[k], Item(r.At("zones"), k));
      Level::Zone zone;
      zone.name = z.String("name");
      zone.tag = ReadTag(z.Object("tag"));
      zone.area = ReadArea(z.Object("area"));
      z.Done();
      const auto& loungers = level_.seatGroups[k + 1].loungers;
      for (size_t i = 0; i < loungers.size(); ++i) {
        if (!zone.area.Contains(loungers[i].position)) {
          Fail("seatGroups[" + std::to_string(k + 1) + "].loungers[" + std::to_string(i) + "].position",
               "lies outside the area of its zone \"" + zone.name + "\" (" + Item(r.At("zones"), k) + ".area)");
        }
      }
      level_.zones.push_back(zone);
    }
  }
  void ReadExtraMachines(Reader& r) {
    const Json& list = r.Array("extraWashingMachines");
    for (size_t i = 0; i < list.size(); ++i) {
      Reader m(list[i], Item(r.At("extraWashingMachines"), i));
      Level::ExtraMachine machine;
      machine.position = Spot(m, "position");
      if (m.Has("zone")) {
        const int last = static_cast<int>(level_.zones.size()) - 1;
        if (last < 0) Fail(m.At("zone"), "names a zone, but the level has none");
        machine.zone = m.Int("zone", 0, last);
      }
      m.Done();
      level_.extraWashingMachines.push_back(machine);
    }
  }
  void ReadTutorial(Reader r) {
    Level::TutorialSeats& t = level_.tutorial;
    const long long last = static_cast<long long>(level_.seatGroups[0].loungers.size()) - 1;
    t.firstSeat = r.Int("firstSeat", 0, last);
    t.secondSeat = r.Int("secondSeat", 0, last);
    t.thirdSeat = r.Int("thirdSeat", 0, last);
    if (t.secondSeat == t.firstSeat) Fail(r.At("secondSeat"), "must be another lounger than firstSeat");
    if (t.thirdSeat == t.firstSeat || t.thirdSeat == t.secondSeat) {
      Fail(r.At("thirdSeat"), "must be another lounger than firstSeat and secondSeat");
    }
    t.arrowOffset = r.Offset("arrowOffset");
    r.Done();
  }
  void CheckPlayableRanges() const {
    struct Value {
      std::string path;
      double value;
      const PlayableRange& range;
    };
    const Level::Tuning& t = level_.settings;
    std::vector<Value> values = {
        {"character.speed", level_.character.speed, kWalkingSpeed},
        {"camera.lerpTime", level_.camera.lerpTime, kCameraLerpTime},
        {"settings.cleaningTime", t.cleaningTime, kWorkTime},
        {"settings.cleaningTimeDelta", t.cleaningTimeDelta, kUpgradeStep},
        {"settings.helperCleaningTime", t.helperCleaningTime, kWorkTime},
        {"settings.helperCleaningTimeDelta", t.helperCleaningTimeDelta, kUpgradeStep},
        {"settings.washingTime", t.washingTime, kWashingTime},
        {"settings.washingTimeDelta", t.washingTimeDelta, kUpgradeStep},
        {"settings.minClientTime", t.minClientTime, kStayTime},
        {"settings.maxClientTime", t.maxClientTime, kStayTime},
        {"table.spacing", level_.table.spacing, kTableSpacing},
    };
    for (size_t i = 0; i < level_.guests.templates.size(); ++i) {
      values.push_back({Item("guests.templates", i) + ".speed", level_.guests.templates[i].speed, kWalkingSpeed});
    }
    for (size_t i = 0; i < level_.paths.size(); ++i) {
      values.push_back({Item("paths", i) + ".width", level_.paths[i].width, kPathWidth});
    }
    for (const Value& v : values) {
      // The level's numbers are floats: a bound like 0.1 is met by the float nearest it.
      const double lowest = static_cast<float>(v.range.lowest), highest = static_cast<float>(v.range.highest);
      if (v.value < lowest || v.value > highest) {
        Fail(v.path, "must be from " + Number(v.range.lowest) + " to " + Number(v.range.highest) + " " + v.range.unit +
                         ", not " + Number(v.value));
      }
    }
  }

  // Two loungers whose volumes overlap take each other's guests and workers (forty loungers on
  // one spot serve no one).
  void CheckLoungersApart() const {
    struct Placed {
      std::string path;
      Vector3 position;
      float halfX, halfZ;
    };
    std::vector<Placed> placed;
    for (size_t g = 0; g < level_.seatGroups.size(); ++g) {
      const auto& loungers = level_.seatGroups[g].loungers;
      for (size_t i = 0; i < loungers.size(); ++i) {
        const Vector2 half = LoungerHalfSize(loungers[i].rotation);
        const std::string path = "seatGroups[" + std::to_string(g) + "].loungers[" + std::to_string(i) + "]";
        for (const Placed& other : placed) {
          const Vector3 d = loungers[i].position - other.position;
          if (std::fabs(d.x) < half.x + other.halfX && std::fabs(d.z) < half.y + other.halfZ) {
            Fail(path + ".position", "overlaps " + other.path + ": their volumes overlap");
          }
        }
        placed.push_back({path, loungers[i].position, half.x, half.y});
      }
    }
  }

  // The turned lounger's volume, measured along the beach's axes: half its width and depth.
  static Vector2 LoungerHalfSize(float rotation) {
    const Vector3 lounger = LoungerOptions{}.volumeSize;
    const float turn = rotation * 3.14159265f / 180.f;
    const float c = std::fabs(std::cos(turn)), s = std::fabs(std::sin(turn));
    return {(c * lounger.x + s * lounger.z) * 0.5f, (s * lounger.x + c * lounger.z) * 0.5f};
  }

  void CheckPromenade() {
    const Level::Area& p = level_.promenade;
    const Level::Area& b = level_.beach;
    if (p.minX < b.minX || p.maxX > b.maxX || p.minZ < b.minZ || p.maxZ > b.maxZ)
      Fail("promenade", "must lie within the beach");
    if (!p.Contains(level_.guests.entrance)) Fail("guests.entrance", "must lie on the promenade");
    if (!p.Contains(level_.guests.exit)) Fail("guests.exit", "must lie on the promenade");
  }

  // A lounger whose volume overlaps the towel table's, the washing machine's or the upgrade
  // stand's would take every worker who comes for them (the tutorial's first step could never
  // be done at the table).
  void CheckLoungersClearOfFixtures() {
    const TowelTableValues table;
    const float tableHalfX =
        (level_.table.spacing * static_cast<float>(level_.table.places) + 0.2f) * 0.5f + table.reach;
    const float tableHalfZ = table.depth * 0.5f + table.reach;
    struct Fixture {
      const char* name;
      Vector3 position;
      float halfX, halfZ;
    };
    const float machineHalfX = WashingMachineOptions{}.volumeSize.x * 0.5f;
    const float machineHalfZ = WashingMachineOptions{}.volumeSize.z * 0.5f;
    std::vector<Fixture> fixtures = {
        {"the towel table", level_.table.position, tableHalfX, tableHalfZ},
        {"the washing machine", level_.washingMachine, machineHalfX, machineHalfZ},
        {"the upgrade stand", level_.upgradeStand, UpgradeStandOptions{}.volumeSize.x * 0.5f,
         UpgradeStandOptions{}.volumeSize.z * 0.5f},
    };
    for (const Level::ExtraMachine& m : level_.extraWashingMachines)
      fixtures.push_back({"a washing machine", m.position, machineHalfX, machineHalfZ});
    for (size_t g = 0; g < level_.seatGroups.size(); ++g) {
      const auto& loungers = level_.seatGroups[g].loungers;
      for (size_t i = 0; i < loungers.size(); ++i) {
        const Vector2 half = LoungerHalfSize(loungers[i].rotation);
        const float halfX = half.x, halfZ = half.y;
        for (const auto& f : fixtures) {
          const Vector3 d = loungers[i].position - f.position;
          if (std::fabs(d.x) < halfX + f.halfX && std::fabs(d.z) < halfZ + f.halfZ) {
            Fail("seatGroups[" + std::to_string(g) + "].loungers[" + std::to_string(i) + "].position",
                 std::string("lies on ") + f.name + ": their volumes overlap");
          }
        }
      }
    }
  }

  Level level_;
};

// Follows the parser through the file, so that a key given twice (which JSON would quietly
// resolve to the last one) and a number too large to hold can be named by their path.
class PathTracker {
 public:
  // Called by the parser for each event, in file order. The depth is not needed because frames_
  // holds one entry for each open object or array.
  bool Event(int depth, Json::parse_event_t event, const Json& parsed) {
    static_cast<void>(depth);
    using E = Json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start:
        // Must come before the push: the new container is itself an element of the array around
        // it, and after the push back() would be the new frame.
        Element();
        frames_.push_back(Frame{event == E::array_start});
        break;
      case E::object_end:
      case E::array_end: frames_.pop_back(); break;
      case E::key: {
        // A key event occurs only inside an open object, so the last frame exists and is that
        // object.
        Frame& object = frames_.back();
        object.key = parsed.get<std::string>();
        // The set belongs to one object, so the same key in two loungers is fine. The key is
        // stored before the check so that Path() ends in the repeated one. The exception passes
        // through the parser to Parse.
        if (!object.keys.insert(object.key).second) Fail(Path(), "is given twice");
        break;
      }
      // Counts only inside an array; a value in an object was already placed by its key.
      case E::value: Element(); break;
    }
    // Returning false would drop the value from the document.
    return true;
  }

  // Where the parser is: the key last read, or the array element last read. While the parser
  // is still reading an element (it failed on it), that is the next element of the array.
  std::string Path(bool midElement = false) const {
    std::string path;
    for (size_t i = 0; i < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      if (f.array) {
        // Only the innermost array can be mid-element, since outer ones counted theirs when it
        // opened. If the third number of a point fails, two values were counted and index is 1, so
        // adding 1 names [2].
        const long index = f.index + (midElement && i + 1 == frames_.size() ? 1 : 0);
        // Still -1 in an array that has just opened, which then adds nothing to the path.
        if (index >= 0) path = Item(path, static_cast<size_t>(index));
      } else if (!f.key.empty()) {
        path += (path.empty() ? "" : ".") + f.key;
      }
    }
    return path;
  }

 private:
  // Arrays use index; objects use key and keys.
  struct Frame {
    bool array = false;
    // Starts below 0 so that the first element counted becomes number 0.
    long index = -1;
    std::string key;
    std::set<std::string> keys;
  };
  void Element() {
    // The root value has no frame around it and is not counted.
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }
  std::vector<Frame> frames_;
};

}  // namespace

LevelLoader::Result LevelLoader::Parse(std::string_view text) {
  Result result;
  Json root;
  // Declared outside the try block so that its path is still at hand in the handlers.
  PathTracker tracker;
  try {
    root = Json::parse(
        text, [&](int depth, Json::parse_event_t event, Json& parsed) { return tracker.Event(depth, event, parsed); });
  } catch (const Json::parse_error& e) {
    // This handler has to stand before the one for Json::exception, the base class, which would
    // otherwise take syntax errors too. The library's text already gives the position.
    result.error = "not valid JSON: " + std::string(e.what());
    return result;
  } catch (const LevelError& e) {
    result.error = e.path + ": " + e.problem;
    return result;
  } catch (const Json::exception& e) {
    // A number beyond what a double holds (1e400) is refused by the parser itself.
    const std::string path = tracker.Path(true);
    result.error = (path.empty() ? "the level" : path) + ": cannot be read: " + e.what();
    return result;
  }
  try {
    // The level is set only if Read returns, so a result holds either a level or an error.
    result.level = LevelReader().Read(root);
  } catch (const LevelError& e) {
    result.error = (e.path.empty() ? "the level" : e.path) + ": " + e.problem;
  } catch (const Json::exception& e) {
    // No path can be given here: the tracker closed all its frames when the parse ended.
    result.error = std::string("unreadable value: ") + e.what();
  }
  return result;
}

LevelLoader::Result LevelLoader::Load(const std::filesystem::path& file) {
  std::string text;
  std::string error;
  AtomicFile::ReadFailure failure = AtomicFile::ReadFailure::None;
  // The size limit is handed to the read itself. Only the too-large case uses the returned error
  // text, which continues the sentence "the level file is".
  if (!AtomicFile::Read(file, text, kMaxFileSize, &error, &failure)) {
    if (failure == AtomicFile::ReadFailure::TooLarge) {
      return Result{std::nullopt, file.filename().string() + ": the level file is " + error};
    }
    return Result{std::nullopt, "cannot open the level file " + file.string()};
  }
  Result result = Parse(text);
  // Parse knows no file, so its name is put in front here: "beach_club.json: zones[0].tag.price:
  // must be 0 or more, not -5".
  if (!result) result.error = file.filename().string() + ": " + result.error;
  return result;
}

std::filesystem::path LevelLoader::BeachFile(int beach) {
  static constexpr const char* kFiles[] = {"beach_club.json", "beach_pier.json"};
  static_assert(std::size(kFiles) == ProgressFile::kBeaches);
  const std::filesystem::path first = DefaultFile();
  if (beach <= 1 || beach > ProgressFile::kBeaches) return first;
  return first.parent_path() / kFiles[beach - 1];
}

std::filesystem::path LevelLoader::DefaultFile() {
  const std::filesystem::path relative = std::filesystem::path("assets") / "levels" / "beach_club.json";
  std::error_code ec;
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  const std::filesystem::path exeDir =
      n > 0 ? std::filesystem::path(std::string(buffer, static_cast<size_t>(n))).parent_path()
            : std::filesystem::path();
  if (!exeDir.empty()) {
    // An installed game keeps its level in its game data folder, wherever it is run from; that
    // wins over a level lying about in the working directory.
    if (const std::filesystem::path data = InstalledData::Folder(); !data.empty()) {
      const std::filesystem::path installed = data / "levels" / "beach_club.json";
      if (std::filesystem::exists(installed, ec)) return installed;
    }
#if defined(LIDO_SOURCE_DIR) && defined(LIDO_BINARY_DIR)
    // A program of the build folder (or of a folder in it) plays the level of the sources it
    // was built from, wherever the build folder lies.
    const std::filesystem::path built = std::filesystem::path(LIDO_SOURCE_DIR) / relative;
    for (std::filesystem::path dir = exeDir; dir.has_relative_path(); dir = dir.parent_path()) {
      if (std::filesystem::equivalent(dir, LIDO_BINARY_DIR, ec) && std::filesystem::exists(built, ec)) return built;
    }
#endif
  }
  // A binary taken out of its build, and the web game, whose level lies at
  // /assets/levels/beach_club.json with "/" as the working directory.
  return relative;
}

}  // namespace lido
