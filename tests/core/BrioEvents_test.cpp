/*
 * Fixes the rules of the event bus: handlers run in subscription order, a change to the subscriber
 * list during a raise counts from the next raise, and a removal must match event, object and
 * method. Small listener structs append to one shared list, so its order is the order of the
 * calls. The events are static and outlive a test, so each test removes its handlers before it
 * ends and the fixture counts what is left. The last test pins the order and the names of the
 * complete event list.
 */
#include "core/BrioEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brio {
namespace {

using Heard = std::vector<std::string>;

// A behaviour-like listener: records "<id>" or "<id>:<sender text>" for each call it receives.
struct Listener {
  // The list is held by reference so that several listeners write into the same one and their
  // relative order shows. It has to outlive them.
  Listener(std::string id, Heard& heard) : id(std::move(id)), heard(heard) {}
  void OnGameStart(const Sender& obj, const EventArgs&) {
    // A Sender that holds nothing converts to empty text, which is why the expected lists contain
    // entries such as "hud:".
    heard.push_back(id + ":" + obj.toText());
  }
  void OnGameEnd(const Sender&, const EventArgs&) { heard.push_back(id); }
  std::string id;
  Heard& heard;
};

// Leaves the event during the raise, as the bike does when the run ends.
struct SelfRemover {
  explicit SelfRemover(Heard& heard) : heard(heard) {}
  void OnGameEnd(const Sender&, const EventArgs&) {
    heard.push_back("remover");
    // Removes the very handler that is running. The object and method pair must be the same as in
    // subscribe, or nothing is removed.
    BrioEvents::OnGameEnd.unsubscribe(this, &SelfRemover::OnGameEnd);
  }
  Heard& heard;
};

// Removes another listener that comes after it in the same raise.
struct OtherRemover {
  OtherRemover(Listener& victim, Heard& heard) : victim(victim), heard(heard) {}
  void OnGameEnd(const Sender&, const EventArgs&) {
    heard.push_back("other-remover");
    // The victim is still called later in this raise, so it has to stay alive until the raise
    // returns, not just until it is unsubscribed.
    BrioEvents::OnGameEnd.unsubscribe(&victim, &Listener::OnGameEnd);
  }
  Listener& victim;
  Heard& heard;
};

// Brings in a newcomer during its first raise.
struct Recruiter {
  Recruiter(Listener& newcomer, Heard& heard) : newcomer(newcomer), heard(heard) {}
  void OnGameStart(const Sender&, const EventArgs&) {
    heard.push_back("recruiter");
    // Without the flag the second raise would subscribe the newcomer again, and the single
    // unsubscribe at the end of the test would leave one handler behind.
    if (!recruited) BrioEvents::OnGameStart.subscribe(&newcomer, &Listener::OnGameStart);
    recruited = true;
  }
  Listener& newcomer;
  Heard& heard;
  bool recruited = false;
};

// Keeps whatever payload reached it.
struct PayloadCatcher {
  // Stores a copy of each payload, so the test can inspect them after the raises are over.
  void PlaySingleShotSound(const Sender& obj, const EventArgs&) { got.push_back(obj); }
  std::vector<Sender> got;
};

// The bus is process-wide: a test that leaves a handler behind would leak into later tests.
class BrioEventsTest : public ::testing::Test {
 protected:
  // Runs after the test body, whose local listeners are already destroyed. It reads the counts
  // without raising anything, and it reports a leftover handler but does not remove it.
  void TearDown() override {
    for (BrioEvent* event : BrioEvents::all()) {
      EXPECT_EQ(event->subscriberCount(), 0u) << event->name() << " kept a handler";
    }
  }
  // GoogleTest builds a new fixture object for each test, so the list starts empty.
  Heard heard;
};

// The remover sits in the middle on purpose: a raise that walked the live list by position could
// skip "after" once the remover's entry was gone.
TEST_F(BrioEventsTest, SelfUnsubscribeDuringRaiseLetsTheRestRunAndTakesEffectNextRaise) {
  Listener before("before", heard), after("after", heard);
  SelfRemover remover(heard);
  BrioEvents::OnGameEnd.subscribe(&before, &Listener::OnGameEnd);
  BrioEvents::OnGameEnd.subscribe(&remover, &SelfRemover::OnGameEnd);
  BrioEvents::OnGameEnd.subscribe(&after, &Listener::OnGameEnd);

  BrioEvents::OnGameEnd.raise(Sender{}, EventArgs{});
  EXPECT_EQ(heard, (Heard{"before", "remover", "after"}));

  heard.clear();
  BrioEvents::OnGameEnd.raise(Sender{}, EventArgs{});
  EXPECT_EQ(heard, (Heard{"before", "after"}));

  // The remover took itself off during the first raise, so two handlers are left to remove.
  BrioEvents::OnGameEnd.unsubscribe(&before, &Listener::OnGameEnd);
  BrioEvents::OnGameEnd.unsubscribe(&after, &Listener::OnGameEnd);
}

// The remover is subscribed first, so the victim is already off the list when its turn comes. It
// is still called, which shows that a raise works through the handlers it had when it began.
TEST_F(BrioEventsTest, HandlerRemovedByAnotherDuringRaiseIsStillCalledInThatRaise) {
  Listener victim("victim", heard);
  OtherRemover remover(victim, heard);
  BrioEvents::OnGameEnd.subscribe(&remover, &OtherRemover::OnGameEnd);
  BrioEvents::OnGameEnd.subscribe(&victim, &Listener::OnGameEnd);

  BrioEvents::OnGameEnd.raise(Sender{}, EventArgs{});
  EXPECT_EQ(heard, (Heard{"other-remover", "victim"}));

  heard.clear();
  // The remover unsubscribes the victim a second time here, which changes nothing because the
  // victim is no longer on the list.
  BrioEvents::OnGameEnd.raise(Sender{}, EventArgs{});
  EXPECT_EQ(heard, (Heard{"other-remover"}));

  BrioEvents::OnGameEnd.unsubscribe(&remover, &OtherRemover::OnGameEnd);
}

TEST_F(BrioEventsTest, HandlerSubscribedDuringRaiseIsHeardFromTheNextRaise) {
  Listener newcomer("newcomer", heard);
  Recruiter recruiter(newcomer, heard);
  BrioEvents::OnGameStart.subscribe(&recruiter, &Recruiter::OnGameStart);

  BrioEvents::OnGameStart.raise(Sender{}, EventArgs{});
  EXPECT_EQ(heard, (Heard{"recruiter"}));

  heard.clear();
  BrioEvents::OnGameStart.raise(Sender{}, EventArgs{});
  // The newcomer was added last, so it comes after the recruiter. The text after its colon is
  // empty because the sender holds nothing.
  EXPECT_EQ(heard, (Heard{"recruiter", "newcomer:"}));

  BrioEvents::OnGameStart.unsubscribe(&recruiter, &Recruiter::OnGameStart);
  BrioEvents::OnGameStart.unsubscribe(&newcomer, &Listener::OnGameStart);
}

// Uses three listeners and two raises to show that the order stays the same and that a raise does
// not use up a subscription.
TEST_F(BrioEventsTest, RaisingTwiceCallsEachListenerTwiceInSubscriptionOrder) {
  Listener hud("hud", heard), bike("bike", heard), tutorial("tutorial", heard);
  const auto listeners = {&hud, &bike, &tutorial};
  for (Listener* l : listeners) BrioEvents::OnGameStart.subscribe(l, &Listener::OnGameStart);

  BrioEvents::OnGameStart.raise(Sender{}, EventArgs{});
  BrioEvents::OnGameStart.raise(Sender{}, EventArgs{});
  EXPECT_EQ(heard, (Heard{"hud:", "bike:", "tutorial:", "hud:", "bike:", "tutorial:"}));

  for (Listener* l : listeners) BrioEvents::OnGameStart.unsubscribe(l, &Listener::OnGameStart);
}

// The same object and method may be subscribed more than once, and each subscription counts. From
// twice, once, twice, one unsubscribe leaves twice, once; removing the first entry instead would
// have left once, twice.
TEST_F(BrioEventsTest, DoubleSubscriptionHearsTwiceAndOneUnsubscribeRemovesTheLastAdded) {
  Listener twice("twice", heard), once("once", heard);
  BrioEvents::OnGameEnd.subscribe(&twice, &Listener::OnGameEnd);
  BrioEvents::OnGameEnd.subscribe(&once, &Listener::OnGameEnd);
  BrioEvents::OnGameEnd.subscribe(&twice, &Listener::OnGameEnd);

  BrioEvents::OnGameEnd.raise(Sender{}, EventArgs{});
  EXPECT_EQ(heard, (Heard{"twice", "once", "twice"}));

  heard.clear();
  BrioEvents::OnGameEnd.unsubscribe(&twice, &Listener::OnGameEnd);
  BrioEvents::OnGameEnd.raise(Sender{}, EventArgs{});
  EXPECT_EQ(heard, (Heard{"twice", "once"}));

  // The first subscription is still there and needs its own unsubscribe, or TearDown would count
  // it.
  BrioEvents::OnGameEnd.unsubscribe(&twice, &Listener::OnGameEnd);
  BrioEvents::OnGameEnd.unsubscribe(&once, &Listener::OnGameEnd);
}

// Each of the three calls differs from the real subscription in one respect or more, so none may
// remove it. The last one also covers an event without handlers.
TEST_F(BrioEventsTest, UnsubscribingWhatIsNotThereChangesNothing) {
  Listener subscribed("subscribed", heard), stranger("stranger", heard);
  BrioEvents::OnGameEnd.subscribe(&subscribed, &Listener::OnGameEnd);

  BrioEvents::OnGameEnd.unsubscribe(&stranger, &Listener::OnGameEnd);       // other object
  BrioEvents::OnGameEnd.unsubscribe(&subscribed, &Listener::OnGameStart);   // other method
  BrioEvents::OnGameStart.unsubscribe(&subscribed, &Listener::OnGameStart); // other event, empty
  BrioEvents::OnGameEnd.raise(Sender{}, EventArgs{});
  EXPECT_EQ(heard, (Heard{"subscribed"}));

  BrioEvents::OnGameEnd.unsubscribe(&subscribed, &Listener::OnGameEnd);
}

TEST_F(BrioEventsTest, RaiseWithoutSubscribersReachesNoOtherEventsListeners) {
  Listener bystander("bystander", heard);
  BrioEvents::OnGameStart.subscribe(&bystander, &Listener::OnGameStart);
  std::vector<std::string> observed;
  // The observer is told of a raise even when nobody is subscribed, so the test can tell a raise
  // without listeners from one that did not happen.
  detail::setRaiseObserver(
      [&](std::string_view name, const Sender*) { observed.emplace_back(name); });

  ASSERT_FALSE(BrioEvents::OnSwipeLeft.hasSubscribers());
  BrioEvents::OnSwipeLeft.raise(Sender{}, EventArgs{});
  // The observer refers to a local vector, so it has to be cleared before the test returns.
  detail::setRaiseObserver({});

  EXPECT_TRUE(heard.empty());
  // Exactly one entry: raising OnSwipeLeft does not set off a raise of another event.
  EXPECT_EQ(observed, (std::vector<std::string>{"OnSwipeLeft"}));
  EXPECT_FALSE(BrioEvents::OnSwipeLeft.hasSubscribers());
  BrioEvents::OnGameStart.unsubscribe(&bystander, &Listener::OnGameStart);
}

// Sends nothing, a C string, a string view, a positive and a negative integer, in that order. The
// indexes below follow the order of the raises.
TEST_F(BrioEventsTest, SenderPayloadReachesTheHandlerAndConvertsToText) {
  PayloadCatcher catcher;
  BrioEvents::PlaySingleShotSound.subscribe(&catcher, &PayloadCatcher::PlaySingleShotSound);
  BrioEvents::PlaySingleShotSound.raise(Sender{}, EventArgs{});
  BrioEvents::PlaySingleShotSound.raise(Sender("Click"), EventArgs{});
  BrioEvents::PlaySingleShotSound.raise(Sender(std::string_view("GameEnd")), EventArgs{});
  BrioEvents::PlaySingleShotSound.raise(Sender(int32_t{250}), EventArgs{});
  BrioEvents::PlaySingleShotSound.raise(Sender(int32_t{-7}), EventArgs{});
  BrioEvents::PlaySingleShotSound.unsubscribe(&catcher, &PayloadCatcher::PlaySingleShotSound);

  // Fatal, because the lines below index the vector and would read past its end if a call had been
  // lost.
  ASSERT_EQ(catcher.got.size(), 5u);
  EXPECT_TRUE(catcher.got[0].isNothing());
  EXPECT_EQ(catcher.got[0].toText(), "");
  // The kind is asserted before text() is dereferenced; the integer case further down does the
  // same.
  ASSERT_TRUE(catcher.got[1].isText());
  EXPECT_EQ(*catcher.got[1].text(), "Click");
  EXPECT_EQ(catcher.got[1].toText(), "Click");
  EXPECT_EQ(catcher.got[2].toText(), "GameEnd");
  ASSERT_TRUE(catcher.got[3].isInt());
  EXPECT_EQ(*catcher.got[3].integer(), 250);
  EXPECT_EQ(catcher.got[3].toText(), "250");
  EXPECT_EQ(catcher.got[4].toText(), "-7");
}

// Data names events by their text, so a misspelt or reordered event must fail here.
TEST_F(BrioEventsTest, EventsAreDeclaredInOrderUnderTheirOwnNames) {
  // Pairs each event's address with its name, so both a wrong position and a wrong name are
  // caught. The texts are compared exactly, including unusual spellings and lower-case first
  // letters, so a renamed event needs its row changed too.
  const std::pair<BrioEvent*, std::string_view> expected[] = {
      {&BrioEvents::OnGameStart, "OnGameStart"},
      {&BrioEvents::OnGameEnd, "OnGameEnd"},
      {&BrioEvents::OnGamePause, "OnGamePause"},
      {&BrioEvents::OnGameResume, "OnGameResume"},
      {&BrioEvents::OnGameExit, "OnGameExit"},
      {&BrioEvents::OnGameComplete, "OnGameComplete"},
      {&BrioEvents::BrioActionCall, "BrioActionCall"},
      {&BrioEvents::BrioTweenCall, "BrioTweenCall"},
      {&BrioEvents::PlayMenuTween, "PlayMenuTween"},
      {&BrioEvents::OnBackButtonPress, "OnBackButtonPress"},
      {&BrioEvents::OnPlayerRespawn, "OnPlayerRespawn"},
      {&BrioEvents::OnPlayerDead, "OnPlayerDead"},
      {&BrioEvents::OnPlayerHealthPickup, "OnPlayerHealthPickup"},
      {&BrioEvents::OnPlayerCoinPickup, "OnPlayerCoinPickup"},
      {&BrioEvents::OnPlayerShieldPickup, "OnPlayerShieldPickup"},
      {&BrioEvents::OnPlayerMagnetPickup, "OnPlayerMagnetPickup"},
      {&BrioEvents::OnPlayerTimerPickup, "OnPlayerTimerPickup"},
      {&BrioEvents::OnPlayerMultiplerPickup, "OnPlayerMultiplerPickup"},
      {&BrioEvents::OnPlayerBoostPickup, "OnPlayerBoostPickup"},
      {&BrioEvents::OnSwipeRight, "OnSwipeRight"},
      {&BrioEvents::OnSwipeLeft, "OnSwipeLeft"},
      {&BrioEvents::OnSwipeUp, "OnSwipeUp"},
      {&BrioEvents::OnSwipeDown, "OnSwipeDown"},
      {&BrioEvents::AddScore, "AddScore"},
      {&BrioEvents::AddCoins, "AddCoins"},
      {&BrioEvents::AddDistance, "AddDistance"},
      {&BrioEvents::AddMutiplier, "AddMutiplier"},
      {&BrioEvents::DecreaseHealth, "DecreaseHealth"},
      {&BrioEvents::playSound, "playSound"},
      {&BrioEvents::MuteSound, "MuteSound"},
      {&BrioEvents::PlaySingleShotSound, "PlaySingleShotSound"},
      {&BrioEvents::PlayLoopSound, "PlayLoopSound"},
      {&BrioEvents::StopLoopSound, "StopLoopSound"},
      {&BrioEvents::OpenReview, "OpenReview"},
      {&BrioEvents::OpenMoreGames, "OpenMoreGames"},
      {&BrioEvents::StartADs, "StartADs"},
      {&BrioEvents::showAdd, "showAdd"},
      {&BrioEvents::showVideo, "showVideo"},
      {&BrioEvents::CheckIfVideoAvailable, "CheckIfVideoAvailable"},
      {&BrioEvents::silentScoreSubmit, "silentScoreSubmit"},
      {&BrioEvents::displayLeaderBoard, "displayLeaderBoard"},
  };
  const auto& all = BrioEvents::all();
  // Fatal, because the loop uses the same index for both lists.
  ASSERT_EQ(all.size(), std::size(expected));
  for (size_t i = 0; i < all.size(); ++i) {
    // Also fatal, since the next checks call name() through this pointer.
    ASSERT_NE(all[i], nullptr) << "position " << i << " is empty";
    EXPECT_EQ(all[i], expected[i].first) << "position " << i << " holds " << all[i]->name()
                                         << ", expected " << expected[i].second;
    EXPECT_EQ(all[i]->name(), expected[i].second) << "position " << i;
  }
}

}  // namespace
}  // namespace brio
