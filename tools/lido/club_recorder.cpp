#include "tools/lido/club_recorder.h"

#include <cstdio>
#include <iostream>

#include "engine/core/engine.h"
#include "engine/platform/audio_source.h"
#include "engine/ui/image.h"
#include "game/engine_names.h"
#include "game/club/money_piece.h"
#include "game/club/move_to_corner.h"
#include "game/club/unlockable_object.h"
#include "game/core/club_progress.h"
#include "game/core/game_manager.h"
#include "game/core/player.h"
#include "game/core/progress_file.h"
#include "game/core/settings.h"
#include "game/guests/helper.h"
#include "game/guests/helper_manager.h"
#include "game/guests/seat.h"
#include "game/level/club_scene.h"
#include "game/models/club_sounds.h"
#include "game/progression/tutorial.h"
#include "game/progression/upgrade_button.h"
#include "game/progression/upgrade_ui.h"
#include "game/util/particle_pool.h"

namespace lido {
namespace {

// WatchLog looks for this as a substring, so other text around it in a log line does no harm, but
// the case has to match.
constexpr const char* kTowelsLost = "NOT ALL TOWELS ON THE TABLE";

// With %g a label stays short: 2.5 gives "2.5" and 3 gives "3", where std::to_string would print
// six decimals.
std::string Seconds(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace

ClubRecorder::ClubRecorder(const ClubScene& club, RunStats& stats, double runSeconds)
    : club_(club), stats_(stats), runSeconds_(runSeconds) {
  paidBefore_ = stats_.moneyPaid;
  foundBefore_ = stats_.moneyFound;
  // Money left lying on a beach the run went on from stays there.
  leftBefore_ = stats_.moneyOnSand + stats_.moneyInFlight;
  const int beachNumber = club.gameManager ? club.gameManager->beachNumber : 1;
  stats_.beaches.push_back(RunStats::Beach{.level = beachNumber, .arrivedAt = runSeconds});
  stats_.level = beachNumber;
  stats_.loungersTotal = 0;
  stats_.tutorialFinishedAt.reset();
  stats_.everythingUnlockedAt.reset();
  for (const auto& group : club.loungerTags) stats_.loungersTotal += static_cast<int>(group.size());
  beach().loungersTotal = stats_.loungersTotal;
  stats_.zonesTotal = static_cast<int>(club.zoneTags.size());
  loungerBought_.assign(static_cast<size_t>(stats_.loungersTotal), false);
  zoneBought_.assign(club.zoneTags.size(), false);
  seatStates_.assign(club.seats.size(), -1);
  lastMoney_ = club.player->money;
  GameManager::OnCollectCoin.Subscribe(this, [this] { OnCoin(); });
}

// A club without a loading screen counts as loaded, so recording then starts with the first frame.
bool ClubRecorder::Loading() const {
  const GameObject* screen = club_.pages.loadingScreen;
  return screen && screen->activeInHierarchy();
}

// The club as the run starts playing: restored loungers, zones and upgrades count as there
// from the start, not as bought.
void ClubRecorder::TakeStartValues() {
  started_ = true;
  lastMoney_ = club_.player->money;
  tableBought_ = club_.tableTag->unlocked();
  size_t n = 0;
  for (const auto& group : club_.loungerTags) {
    for (const UnlockableObject* tag : group) {
      loungerBought_[n] = tag->unlocked();
      loungersUnlocked_ += tag->unlocked() ? 1 : 0;
      ++n;
    }
  }
  for (size_t k = 0; k < club_.zoneTags.size(); ++k) {
    zoneBought_[k] = club_.zoneTags[k]->unlocked();
    zonesUnlocked_ += zoneBought_[k] ? 1 : 0;
  }
  for (size_t i = 0; i < club_.seats.size(); ++i) seatStates_[i] = static_cast<int>(club_.seats[i]->mCurrentState);
  tutorialAtStart_ = TutorialFinished();
  everythingAtStart_ = EverythingUnlocked();
  const Settings& s = *club_.settings;
  values_ = {s.tableCapacity, s.washingCapacity, s.helperAmount,      s.helperMaxStack,
             s.washingTime,   s.cleaningTime,    s.helperCleaningTime};
  // The club's own clock: what it played in earlier runs, from the progress file.
  const ProgressFile::Beach* entry = ProgressFile::Current().Find(beach().level);
  const double played = entry ? entry->clubSeconds : 0.0;
  clubOffset_ = played - lastSeen_;
  beach().clubAtArrival = played;
  if (TutorialFinished() && entry) beach().tutorialFinishedAt = entry->tutorialFinishedAt;
  if (EverythingUnlocked() && entry) beach().everythingUnlockedAt = entry->everythingUnlockedAt;
  stats_.tutorialFinishedAt = beach().tutorialFinishedAt;
  stats_.everythingUnlockedAt = beach().everythingUnlockedAt;
  // The run's own start is its first beach's.
  if (stats_.beaches.size() > 1) return;
  RunStats::Start& start = stats_.atStart;
  start.money = club_.player->money;
  start.tutorialStep = club_.tutorial->currentTutorialStep;
  start.tutorialFinished = TutorialFinished();
  start.loungersUnlocked = loungersUnlocked_;
  start.zonesUnlocked = zonesUnlocked_;
  start.everythingUnlocked = EverythingUnlocked();
  start.helpers = static_cast<int>(club_.helperManager->helpers.size());
  // A fresh club has bought nothing and has not begun the tutorial: anything else is a save's.
  start.resumed =
      start.tutorialStep > 0 || tableBought_ || loungersUnlocked_ > 0 || zonesUnlocked_ > 0 || start.helpers > 0;
}

bool ClubRecorder::TutorialFinished() const {
  const Tutorial& tutorial = *club_.tutorial;
  return tutorial.currentTutorialStep >= 7 || !tutorial.enabled();
}

bool ClubRecorder::EverythingUnlocked() const {
  return loungersUnlocked_ == stats_.loungersTotal && zonesUnlocked_ == stats_.zonesTotal;
}

ClubRecorder::~ClubRecorder() { GameManager::OnCollectCoin.UnsubscribeAll(this); }

void ClubRecorder::OnCoin() {
  const long long money = club_.player->money;
  if (money > lastMoney_) stats_.moneyEarned += money - lastMoney_;
  // A price tag's payment step that takes the last money sets the balance from below 0 back to
  // 0 at once, without a coin; that is not money earned either.
  lastMoney_ = money < 0 ? 0 : money;
}

void ClubRecorder::AfterFrame(double t) {
  lastSeen_ = t;
  if (!started_) {
    WatchLog();
    if (Loading()) return;
    TakeStartValues();
  }
  // A restored save changes money without a coin; that is not money earned in this run.
  if (!GameManager::Instance || club_.player->money < lastMoney_) lastMoney_ = club_.player->money;
  WatchUnlocks(t);
  WatchSeats(t);
  WatchSettings(t);
  WatchFirstHelper(t);
  WatchLog();
  stats_.tutorialStep = club_.tutorial->currentTutorialStep;
  beach().loungersUnlocked = loungersUnlocked_;
  // Milestones are on the club's clock; what a resumed club reached before has its time from the
  // progress file (or none, from a club older than that).
  if (!beach().tutorialFinishedAt && !tutorialAtStart_ && TutorialFinished()) {
    beach().tutorialFinishedAt = stats_.tutorialFinishedAt = ClubSeconds(t);
    stats_.milestones.push_back({t, "tutorial", "tutorial finished"});
  }
  if (!beach().everythingUnlockedAt && !everythingAtStart_ && EverythingUnlocked()) {
    beach().everythingUnlockedAt = stats_.everythingUnlockedAt = ClubSeconds(t);
  }
}

void ClubRecorder::WatchUnlocks(double t) {
  if (!tableBought_ && club_.tableTag->unlocked()) {
    tableBought_ = true;
    stats_.milestones.push_back({t, "table", "towel table"});
  }
  size_t n = 0;
  for (size_t g = 0; g < club_.loungerTags.size(); ++g) {
    // Advancing n in the loop header keeps it in step with the flags even when the body skips a
    // lounger.
    for (size_t i = 0; i < club_.loungerTags[g].size(); ++i, ++n) {
      if (loungerBought_[n] || !club_.loungerTags[g][i]->unlocked()) continue;
      loungerBought_[n] = true;
      ++loungersUnlocked_;
      stats_.milestones.push_back({t, "lounger", "lounger " + std::to_string(g) + "." + std::to_string(i)});
    }
  }
  for (size_t k = 0; k < club_.zoneTags.size(); ++k) {
    if (zoneBought_[k] || !club_.zoneTags[k]->unlocked()) continue;
    zoneBought_[k] = true;
    ++zonesUnlocked_;
    stats_.milestones.push_back({t, "zone", club_.zoneTags[k]->unlockedObject->name});
  }
}

void ClubRecorder::WatchSeats(double t) {
  for (size_t i = 0; i < club_.seats.size(); ++i) {
    const int state = static_cast<int>(club_.seats[i]->mCurrentState);
    // A guest is served when the lounger it lay on turns dirty behind it.
    if (seatStates_[i] == static_cast<int>(Seat::currentState::occupied) &&
        state == static_cast<int>(Seat::currentState::dirty)) {
      ++stats_.guestsServed;
      ++beach().guestsServed;
      const size_t minute = static_cast<size_t>(t / 60.0);
      if (stats_.guestsPerMinute.size() <= minute) stats_.guestsPerMinute.resize(minute + 1, 0);
      ++stats_.guestsPerMinute[minute];
    }
    seatStates_[i] = state;
  }
}

// Purchases are recognised by their effect: capacities go up and times go down. A change in the
// other direction is stored without being counted.
void ClubRecorder::WatchSettings(double t) {
  const Settings& s = *club_.settings;
  auto bought = [&](const std::string& label) {
    ++stats_.upgradesBought;
    stats_.milestones.push_back({t, "upgrade", label});
  };
  if (s.tableCapacity > values_.tableCapacity) bought("table places " + std::to_string(s.tableCapacity));
  if (s.washingCapacity > values_.washingCapacity) bought("washing load " + std::to_string(s.washingCapacity));
  if (s.washingTime < values_.washingTime) bought("washing time " + Seconds(s.washingTime));
  if (s.cleaningTime < values_.cleaningTime) bought("cleaning time " + Seconds(s.cleaningTime));
  if (s.helperCleaningTime < values_.helperCleaningTime) bought("helper cleaning " + Seconds(s.helperCleaningTime));
  if (s.helperMaxStack > values_.helperMaxStack) bought("helper stack " + std::to_string(s.helperMaxStack));
  // Each new helper gets its own milestone, even when several appear between two frames: going
  // from 2 to 4 records "helper 3" and "helper 4". The other settings give one entry per change,
  // whatever its size.
  for (int h = values_.helperAmount; h < s.helperAmount; ++h) {
    ++stats_.upgradesBought;
    stats_.milestones.push_back({t, "helper", "helper " + std::to_string(h + 1)});
  }
  // Without this refresh the same purchase would be counted again on every later frame.
  values_ = {s.tableCapacity, s.washingCapacity, s.helperAmount,      s.helperMaxStack,
             s.washingTime,   s.cleaningTime,    s.helperCleaningTime};
}

// The shop offers helpers once the stand is out and its helpers' tab is shown; the tutorial
// shows that tab when it introduces the helpers.
bool ClubRecorder::HelpersOnOffer() const {
  const GameObject* stand = club_.upgradeStand.get();
  if (!stand || !stand->activeInHierarchy()) return false;
  const UpgradeUI* shop = stand->GetComponentInChildren<UpgradeUI>(true);
  return shop && !shop->header.empty() && shop->header[0] && shop->header[0]->gameObject().activeSelf();
}

void ClubRecorder::WatchFirstHelper(double t) {
  // Only a club that starts without helpers has a first one to wait for.
  if (stats_.atStart.helpers > 0 || stats_.firstHelperAt) return;
  if (club_.settings->helperAmount > 0) {
    stats_.firstHelperAt = t;
    // A helper hired was a helper afforded, even if the money and the hire fell in one frame.
    if (!stats_.firstHelperAffordableAt) stats_.firstHelperAffordableAt = t;
    return;
  }
  if (!stats_.firstHelperAffordableAt && HelpersOnOffer() && club_.player->money >= UpgradeButton::HelperPrice(0)) {
    stats_.firstHelperAffordableAt = t;
  }
}

void ClubRecorder::WatchLog() {
  for (const Log::Line& line : log_.lines()) {
    if (line.text.find(kTowelsLost) != std::string::npos) ++stats_.towelsLost;
    // The capture keeps the lines off the progress bar; what the terminal shows is printed
    // here, on a line of its own.
    if (Log::ForTerminal(line.level)) std::cerr << "\n" << Log::Prefix(line.level) << line.text << "\n";
  }
  log_.Clear();
}

void ClubRecorder::Sample(double t) {
  if (!started_) return;
  RunStats::Sample sample;
  sample.gameSeconds = t;
  sample.money = club_.player->money;
  sample.moneyEarned = stats_.moneyEarned;
  sample.moneyPaid = MoneyPaid();
  sample.guestsServed = stats_.guestsServed;
  for (GameObject* object : club_.helperManager->helpers) {
    ++sample.helpers;
    const Helper* helper = object->GetComponent<Helper>();
    if (helper && helper->currentState != Helper::CurrentState::searching) ++sample.helpersBusy;
  }
  stats_.samples.push_back(sample);
}

void ClubRecorder::Finish(double t, long long frames, double wall, bool last) {
  WatchLog();
  stats_.gameSeconds = t;
  // Whole minutes only; a guest served in the last, unfinished minute counts in the total. A
  // run going on to the next beach goes on counting its minute.
  if (last) stats_.guestsPerMinute.resize(static_cast<size_t>(t / 60.0 + 1e-6), 0);
  stats_.frames = frames;
  stats_.wallSeconds = wall;
  stats_.money = club_.player->money;
  stats_.loungersUnlocked = loungersUnlocked_;
  stats_.zonesUnlocked = zonesUnlocked_;
  stats_.helpers = static_cast<int>(club_.helperManager->helpers.size());
  stats_.moneyPaid = MoneyPaid();
  if (club_.progress) stats_.moneyWhileAway += club_.progress->paidWhileAway();
  CountMoneyLeft();
  CountSounds();
}

long long ClubRecorder::MoneyPaid() const {
  const ParticlePool* pool = ParticlePool::Instance.get();
  return paidBefore_ + (pool ? pool->moneyThrown() * club_.settings->moneyStackCollectAmount : 0);
}

// Where the money that has not reached the counter is: on the sand at the loungers, or on a money
// icon's way there; and how much of the money laid out on the beach was picked up.
void ClubRecorder::CountMoneyLeft() {
  const long long stack = club_.settings->moneyStackCollectAmount;
  long long lying = 0;
  if (const ParticlePool* pool = ParticlePool::Instance.get()) {
    for (const GameObject* piece : pool->moneyPieces()) {
      const MoneyPiece* money = piece->GetComponent<MoneyPiece>();
      if (money && piece->activeSelf()) lying += money->stacks;
    }
  }
  for (const Seat* seat : club_.seats) lying += seat->keptStacks;
  stats_.moneyOnSand = leftBefore_ + lying * stack;
  long long flying = 0;
  for (const MoveToCorner* icon : FindObjectsOfType<MoveToCorner>()) flying += icon->stacksCarried();
  stats_.moneyInFlight = flying * stack;
  long long found = 0;
  for (const GameObject* pile : {club_.startingMoney.get(), club_.extraMoney.get()}) {
    if (!pile) continue;
    for (const MoneyPiece* money : pile->GetComponentsInChildren<MoneyPiece>(true)) found += 1 - money->stacks;
  }
  stats_.moneyFound = foundBefore_ + found * stack;
}

// Every clip of the game, with how often any source played it; sources are never destroyed,
// so their counts cover the whole run.
void ClubRecorder::CountSounds() {
  stats_.soundsPlayed.clear();
  // Starting each clip at zero keeps sounds that were never played in the result.
  for (const ClipRecipe& clip : ClubSounds()) stats_.soundsPlayed[clip.name] = 0;
  for (const GameObject* object : Engine::Current().objects()) {
    if (!object) continue;
    for (const AudioSource* source : object->GetComponents<AudioSource>()) {
      // Several sources may hold the same clip, so their counts are added together.
      if (source->playCount() > 0) stats_.soundsPlayed[source->clip] += source->playCount();
    }
  }
}

}  // namespace lido
