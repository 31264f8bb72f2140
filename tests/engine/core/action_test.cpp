/*
 * Pins down what Action does when its subscribers change during a Raise. Subscribers run in the
 * order they subscribed, and a raise still reaches those removed while it runs; the removal counts
 * from the next raise on.
 */
#include <gtest/gtest.h>

#include "engine/core/action.h"

namespace {

struct Listener {
  engine::Action<int>* action = nullptr;
  std::vector<std::string>* log = nullptr;
  std::string name;
  bool removeSelf = false;
  void OnRaised(int value) {
    log->push_back(name + std::to_string(value));
    // A subscription is identified by the object together with the method, so the other listeners
    // stay subscribed.
    if (removeSelf) action->Unsubscribe(this, &Listener::OnRaised);
  }
};

}  // namespace

TEST(Actions, RaiseCallsSubscribersInOrderAndASelfRemovalStillLetsEveryoneRun) {
  engine::Action<int> action;
  std::vector<std::string> log;
  Listener a{&action, &log, "a", true};
  Listener b{&action, &log, "b", false};
  Listener c{&action, &log, "c", true};
  action.Subscribe(&a, &Listener::OnRaised);
  action.Subscribe(&b, &Listener::OnRaised);
  action.Subscribe(&c, &Listener::OnRaised);
  action.Raise(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c1"}));
  // "a" and "c" removed themselves during the first raise, so "b" alone is left to hear this one.
  action.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c1", "b2"}));
}

TEST(Actions, UnsubscribingDuringARaiseDoesNotSkipTheRemovedLaterSubscriber) {
  engine::Action<> action;
  std::vector<std::string> log;
  struct Remover {
    engine::Action<>* action;
    std::vector<std::string>* log;
    void First() {
      log->push_back("first");
      // Second has not run yet in this raise. It is still called once, then stays away from the
      // second raise.
      action->Unsubscribe(this, &Remover::Second);
    }
    void Second() { log->push_back("second"); }
  } r{&action, &log};
  action.Subscribe(&r, &Remover::First);
  action.Subscribe(&r, &Remover::Second);
  action.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  action.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "first"}));
}
