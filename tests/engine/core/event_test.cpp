/*
 * Checks the rules of an event: the order of calls, duplicates, removal, changes made during a
 * raise, destroyed subscribers and arguments. Handlers append to a shared string or add to a
 * counter, so each test reads the outcome after Invoke. Plain structs and behaviours both
 * subscribe, as an object pointer paired with a member function.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/engine_names.h"
#include "tests/support/headless_world.h"

namespace lido {
namespace {

struct Listener {
  std::string id;
  std::string* calls = nullptr;
  void A() { *calls += id + "a "; }
  void B() { *calls += id + "b "; }
};

TEST(Event, SubscriptionRulesTable) {
  // Ops: "+xA" subscribes x.A, "-xA" unsubscribes it, "!" raises; each raise appends its calls.
  struct Case {
    std::vector<std::string> ops;
    std::string calls;
  } cases[] = {
      {{"!"}, ""},                                    // no subscriber: nothing
      {{"+1A", "+2A", "+1B", "!"}, "1a 2a 1b "},      // subscription order
      {{"+1A", "+1A", "!"}, "1a 1a "},                // duplicates run twice
      {{"+1A", "+2A", "+1A", "-1A", "!"}, "1a 2a "},  // the most recent pair goes
      {{"+1A", "+1B", "+1A", "-1B", "!"}, "1a 1a "},  // only the matching handler
      {{"+1A", "-2A", "-1B", "!"}, "1a "},            // no match: nothing changes
      {{"+1A", "-1A", "-1A", "!"}, ""},
      {{"+1A", "!", "+2B", "!"}, "1a 1a 2b "},
  };
  for (const Case& c : cases) {
    // Fresh for each case, and declared before the listeners because they keep its address.
    std::string calls;
    Listener one{"1", &calls}, two{"2", &calls};
    Event<> event;
    for (const std::string& op : c.ops) {
      if (op == "!") {
        event.Invoke();
        continue;
      }
      // The second character picks the listener and the third the handler, so "+2A" subscribes
      // two.A.
      Listener* who = op[1] == '1' ? &one : &two;
      auto fn = op[2] == 'A' ? &Listener::A : &Listener::B;
      if (op[0] == '+') {
        event.Subscribe(who, fn);
      } else {
        event.Unsubscribe(who, fn);
      }
    }
    std::string all;
    for (const auto& op : c.ops) all += op + " ";
    EXPECT_EQ(calls, c.calls) << all;
  }
}

// Changes the event while it is raised.
struct Meddler {
  Event<>* event = nullptr;
  Listener* other = nullptr;
  std::string* calls = nullptr;
  void Add() {
    *calls += "add ";
    event->Subscribe(other, &Listener::A);
  }
  void Remove() {
    *calls += "remove ";
    event->Unsubscribe(other, &Listener::A);
  }
};

// Covers both directions: a handler added during a raise is not called in it, and one removed
// during a raise still is.
TEST(Event, ARaiseWorksOnTheListAsItBegan) {
  std::string calls;
  Event<> event;
  Listener late{"late", &calls};
  Meddler m{&event, &late, &calls};

  event.Subscribe(&m, &Meddler::Add);
  event.Invoke();
  EXPECT_EQ(calls, "add ");  // the newcomer waits for the next raise
  calls.clear();

  // A second event, because late is by now subscribed to the first one.
  Event<> second;
  Meddler r{&second, &late, &calls};
  second.Subscribe(&r, &Meddler::Remove);
  second.Subscribe(&late, &Listener::A);
  second.Invoke();
  EXPECT_EQ(calls, "remove latea ");  // removed during the raise, still called in it
  calls.clear();
  // The new raise starts from the shortened list, and unsubscribing the absent handler again
  // changes nothing.
  second.Invoke();
  EXPECT_EQ(calls, "remove ");
}

struct Subscriber : Behaviour {
  int heard = 0;
  void Hear() { ++heard; }
};

// Nobody unsubscribes the destroyed behaviour, so the event itself has to notice that it is gone.
TEST(Event, ADestroyedSubscriberIsSkipped) {
  test::HeadlessWorld world;
  Event<> event;
  Subscriber* gone = nullptr;
  Subscriber* stays = nullptr;
  world.Build([&] {
    gone = &world.Object("gone").AddComponent<Subscriber>();
    stays = &world.Object("stays").AddComponent<Subscriber>();
  });
  event.Subscribe(gone, &Subscriber::Hear);
  event.Subscribe(stays, &Subscriber::Hear);
  Destroy(gone->gameObject());
  // Destruction completes as the frame runs. From here on gone must not be read, which is why only
  // stays is checked.
  world.Step();
  event.Invoke();
  EXPECT_EQ(stays->heard, 1);
}

TEST(Event, ArgumentsReachEveryHandler) {
  struct Adder {
    int total = 0;
    void Add(int amount) { total += amount; }
  } a, b;
  Event<int> coins;
  coins.Subscribe(&a, &Adder::Add);
  coins.Subscribe(&b, &Adder::Add);
  coins.Invoke(-5);
  EXPECT_EQ(a.total, -5);
  EXPECT_EQ(b.total, -5);
}

}  // namespace
}  // namespace lido
