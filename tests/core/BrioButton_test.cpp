/*
 * Exercises BrioButton in a test game world, either through queued taps and submits on a
 * two-button menu scene or by raising BrioButton::buttonUp by hand with an object's name as the
 * sender. Results are read from outside the button: BusRecorder holds the texts heard on an event,
 * log::Capture holds messages, and the world's device, settings, time scale and scene show the
 * rest. An action started by a release runs on a later frame, so those tests step frames before
 * they check. Tests that call ButtonAction directly check at once.
 */
#include "core/BrioButton.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "fixture/bus_recorder.h"
#include "fixture/game_world.h"
#include "fixture/headless_world.h"
#include "fixture/queued_input.h"
#include "platform/log.h"
#include "platform/scenes.h"
#include "core/SaveKeys.h"

namespace brio {
namespace {

using test::BusRecorder;
using test::QueuedInput;

// One queued action per frame, then nothing.

// Two buttons side by side on a 1280 x 720 canvas: Play at (440, 360), PlayAgain at (840, 360).
const char* kMenu = R"({"objects": [
  {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]},
  {"id": 2, "name": "Play", "parent": 1, "components": [
    {"type": "RectTransform", "anchoredPosition": [-200, 0]}, {"type": "Image"},
    {"type": "BrioButton", "SelectedButtonType": "BrioActionScriptCall", "brioActionScriptIDName": "play"}]},
  {"id": 3, "name": "PlayAgain", "parent": 1, "components": [
    {"type": "RectTransform", "anchoredPosition": [200, 0]}, {"type": "Image"},
    {"type": "BrioButton", "SelectedButtonType": "BrioActionScriptCall", "brioActionScriptIDName": "again"}]}
]})";

// Members are destroyed in reverse order, so content, declared first, outlives the world that
// loads from its path. The loop is handed the address of the input member, so a MenuWorld has to
// stay where it was built.
struct MenuWorld {
  test::ContentDir content;
  std::unique_ptr<test::GameWorld> w;
  QueuedInput input;

  // The build list and both scenes are written before the world is built on their path and asked
  // to load Menu. The load is checked with EXPECT because a fatal ASSERT returns from the
  // function, which a constructor does not allow.
  MenuWorld() {
    content.writeBuildList({"Menu", "Level"});
    content.writeScene("Menu", kMenu);
    content.writeScene("Level", R"({"objects": [{"id": 1, "name": "Ground"}]})");
    w = std::make_unique<test::GameWorld>(content.path());
    // The tap positions depend on this size: the centre is x = 640, so the offsets -200 and 200
    // put the buttons at 440 and 840.
    w->world().device().setScreenSize(1280, 720);
    w->loop().setInputSource(&input);
    EXPECT_TRUE(w->load("Menu"));
  }
  // Steps one frame per queued input and two more, which gives an action put off to a later frame
  // by the last release time to run.
  void run() { w->frames(static_cast<int>(input.frames.size()) + 2); }
};

// Both buttons hear the release of either one, and a button acts when the released name contains
// its own. "PlayAgain" therefore runs "play" as well as "again", while the down and up events
// carry just the tapped name. Renaming an object can change which buttons respond.
TEST(BrioButton, AReleaseRunsEveryButtonWhoseNameItContains) {
  MenuWorld m;
  BusRecorder actions(BrioEvents::BrioActionCall), downs(BrioButton::buttonDown), ups(BrioButton::buttonUp);
  m.input.tap({840, 360});
  m.run();
  EXPECT_EQ(downs.heardTexts, std::vector<std::string>{"PlayAgain"});
  EXPECT_EQ(ups.heardTexts, std::vector<std::string>{"PlayAgain"});
  EXPECT_EQ(actions.heardTexts, (std::vector<std::string>{"play", "again"})) << "PlayAgain contains Play";

  // Emptied so that the next check sees the second tap alone.
  actions.heardTexts.clear();
  m.input.tap({440, 360});
  m.run();
  EXPECT_EQ(actions.heardTexts, std::vector<std::string>{"play"}) << "Play does not contain PlayAgain";
}

TEST(BrioButton, SubmitActsForTheSelectedButtonOnly) {
  MenuWorld m;
  BusRecorder actions(BrioEvents::BrioActionCall), ups(BrioButton::buttonUp);
  // This tap leaves PlayAgain as the selected button, which the later submit acts on. Its own
  // results are then cleared from both recorders.
  m.input.tap({840, 360});
  m.run();
  actions.heardTexts.clear();
  ups.heardTexts.clear();
  // Capturing starts after the tap, so a message naming PlayAgain can come from the submit alone.
  log::Capture logged;
  m.input.frames.push_back([](Input& in) { in.pressSubmit(); });
  m.run();
  // Unlike a release, a submit does not go through name matching, so "play" is absent although
  // PlayAgain contains Play.
  EXPECT_EQ(actions.heardTexts, std::vector<std::string>{"again"});
  EXPECT_TRUE(ups.heardTexts.empty()) << "a submit raises no release event";
  EXPECT_TRUE(logged.contains("PlayAgain"));
}

// Both halves raise the name "PlayAgain", which matches both buttons, so the one that stays silent
// does so because it is switched off: first by its disabled component, then by its inactive
// object.
TEST(BrioButton, InactiveOrDisabledButtonsDoNotAct) {
  MenuWorld m;
  BusRecorder actions(BrioEvents::BrioActionCall);
  m.w->scene().find("Play")->get<BrioButton>()->setEnabled(false);
  BrioButton::buttonUp.raise(Sender("PlayAgain"), {});
  m.w->frames(1);
  EXPECT_EQ(actions.heardTexts, std::vector<std::string>{"again"});

  actions.heardTexts.clear();
  m.w->scene().find("PlayAgain")->setActive(false);
  m.w->scene().find("Play")->get<BrioButton>()->setEnabled(true);
  // The named object is inactive now, yet Play still acts, because the sender is plain text and is
  // not looked up as a live object.
  BrioButton::buttonUp.raise(Sender("PlayAgain"), {});
  m.w->frames(1);
  EXPECT_EQ(actions.heardTexts, std::vector<std::string>{"play"});
}

// A button made in code on an object of the loaded scene, configured before it becomes active.
BrioButton& addButton(Scene& scene, const std::string& name, const std::function<void(BrioButton&)>& configure) {
  SceneObject& o = scene.create(name);
  // Switching the object off first means the component is not added to an active object while its
  // fields still hold defaults.
  o.setActive(false);
  BrioButton* b = o.add<BrioButton>();
  configure(*b);
  o.setActive(true);
  // The component belongs to an object of the scene, so the reference must not be used once that
  // scene has been replaced.
  return *b;
}

TEST(BrioButton, DelayCountsGameTimeButZeroRunsNextFrameEvenWhilePaused) {
  test::GameWorld w;
  // DelayInAction keeps its default here. Game time stands still at scale 0, so a wait measured in
  // it would not end; the action has to come with the next frame instead.
  addButton(w.scene(), "Resume", [](BrioButton& b) { b.SelectedButtonType = ButtonType::Gameresumed; });
  w.world().time().setTimeScale(0);
  BrioButton::buttonUp.raise(Sender("Resume"), {});
  EXPECT_EQ(w.world().time().timeScale(), 0.0f) << "not within the release";
  w.frames(1);
  EXPECT_EQ(w.world().time().timeScale(), 1.0f);

  // This part relies on the scale of 1 that Resume has just restored. The two names must not
  // contain each other, or the release of Later would run Resume too.
  addButton(w.scene(), "Later", [](BrioButton& b) {
    b.SelectedButtonType = ButtonType::GamePaused;
    b.DelayInAction = 0.5f;
  });
  BrioButton::buttonUp.raise(Sender("Later"), {});
  // A delay of 0.5 must still be pending after 20 frames and be over after 26, so the fixture's
  // frame step has to lie roughly between 0.019 and 0.025 seconds.
  w.frames(20);
  EXPECT_EQ(w.world().time().timeScale(), 1.0f);
  w.frames(6);
  EXPECT_EQ(w.world().time().timeScale(), 0.0f);
}

// Table-driven: each row pairs a button type with a check of its effect. The loop builds a new
// world per row, prepares the opposite of the expected state where one is needed, releases one
// button of that type and runs the row's check.
TEST(BrioButton, EachActionType) {
  // A behaviour without data of its own, used for its enabled flag, which ScriptActive and
  // ScriptDisable change.
  class Switch : public Behaviour {
   public:
    static void describe(Describe<Switch>&) {}
  };
  // Carries the recorded texts to the checks, which are written before any recorder exists. It is
  // filled by position, so the field order must match the initialiser in the loop.
  struct Seen {
    std::vector<std::string> mutes, plays, moreGames, actionCalls, tweenCalls;
  };
  struct Case {
    ButtonType type;
    std::function<void(test::GameWorld&, Seen&)> check;
  };
  const char* kMaker = "https://brio-trials.example/games";
  const Case cases[] = {
      {ButtonType::EventGenerator,
       [](test::GameWorld& w, Seen& s) {
         // find returns null for an inactive object, so null here means that On was left switched
         // off.
         EXPECT_TRUE(w.scene().find("On") == nullptr);
         EXPECT_TRUE(s.mutes.empty() && s.plays.empty() && s.actionCalls.empty() && s.tweenCalls.empty());
       }},
      {ButtonType::TargetActiveDeactiveParent,
       [](test::GameWorld& w, Seen&) {
         EXPECT_TRUE(w.scene().find("On"));
         EXPECT_FALSE(w.scene().find("Off"));
       }},
      {ButtonType::TargetActiveOnly,
       [](test::GameWorld& w, Seen&) {
         EXPECT_TRUE(w.scene().find("On"));
         // Off can still be found: this type ignores ObjectToDeActivate even when it is set.
         EXPECT_TRUE(w.scene().find("Off"));
       }},
      {ButtonType::ScriptActive,
       [](test::GameWorld& w, Seen&) { EXPECT_TRUE(w.scene().find("Switch")->get<Switch>()->enabled()); }},
      {ButtonType::ScriptDisable,
       [](test::GameWorld& w, Seen&) { EXPECT_FALSE(w.scene().find("Switch")->get<Switch>()->enabled()); }},
      {ButtonType::SetPlayerPrefence,
       [](test::GameWorld& w, Seen&) { EXPECT_EQ(w.world().settings().getText("PlayerIndex", "-"), "3"); }},
      {ButtonType::SetPlayerPrefenceInt,
       [](test::GameWorld& w, Seen&) { EXPECT_EQ(SaveKeys::PlayerIndex.read(w.world().settings()), 3); }},
      {ButtonType::OpenUrl,
       [&](test::GameWorld& w, Seen& s) {
         EXPECT_EQ(w.world().device().openedUrls(), std::vector<std::string>{kMaker});
         // Opening the address also raises OpenMoreGames once.
         EXPECT_EQ(s.moreGames.size(), 1u);
       }},
      {ButtonType::ApplicationQuit, [](test::GameWorld& w, Seen&) { EXPECT_TRUE(w.world().device().quitRequested()); }},
      {ButtonType::LoadNextLevel, [](test::GameWorld& w, Seen&) { EXPECT_EQ(w.scene().name(), "Level"); }},
      {ButtonType::LoadLevel, [](test::GameWorld& w, Seen&) { EXPECT_EQ(w.scene().name(), "Level"); }},
      {ButtonType::LoadedLevel,
       [](test::GameWorld& w, Seen&) {
         // The name alone would pass without a reload, since the row starts in Menu. The missing
         // button is what proves that the scene was loaded again.
         EXPECT_EQ(w.scene().name(), "Menu");
         EXPECT_FALSE(w.scene().find("Button")) << "a fresh copy of the scene, without the button made in code";
       }},
      {ButtonType::GamePaused,
       [](test::GameWorld& w, Seen& s) {
         EXPECT_EQ(w.world().time().timeScale(), 0.0f);
         // Pausing also raises MuteSound once, and resuming raises playSound once in the same way.
         EXPECT_EQ(s.mutes.size(), 1u);
       }},
      {ButtonType::Gameresumed,
       [](test::GameWorld& w, Seen& s) {
         EXPECT_EQ(w.world().time().timeScale(), 1.0f);
         EXPECT_EQ(s.plays.size(), 1u);
       }},
      {ButtonType::FbLike,
       [](test::GameWorld& w, Seen&) {
         EXPECT_EQ(w.world().device().openedUrls(), std::vector<std::string>{w.world().device().makerSocialPage()});
       }},
      {ButtonType::StopMusic, [](test::GameWorld&, Seen& s) { EXPECT_EQ(s.mutes.size(), 1u); }},
      {ButtonType::StartMusic, [](test::GameWorld&, Seen& s) { EXPECT_EQ(s.plays.size(), 1u); }},
      {ButtonType::PramoteGame,
       [](test::GameWorld& w, Seen&) {
         EXPECT_EQ(w.world().device().openedUrls(), std::vector<std::string>{w.world().device().gameStorePage()});
       }},
      {ButtonType::OpenReview,
       [](test::GameWorld& w, Seen&) {
         EXPECT_EQ(w.world().device().openedUrls(),
                   std::vector<std::string>{"https://brio-trials.example/store/details?id=org.briotrials.game"});
       }},
      {ButtonType::BrioActionScriptCall,
       [](test::GameWorld&, Seen& s) { EXPECT_EQ(s.actionCalls, std::vector<std::string>{"Panel"}); }},
      {ButtonType::BrioTweenScriptCall,
       [](test::GameWorld&, Seen& s) { EXPECT_EQ(s.tweenCalls, std::vector<std::string>{"Panel"}); }},
  };
  // Counts rows, not enumerators, so a new ButtonType needs its own row and a higher number here.
  ASSERT_EQ(std::size(cases), 21u);
  for (const Case& c : cases) {
    test::ContentDir content;
    content.writeBuildList({"Menu", "Level"});
    content.writeScene("Menu", R"({"objects": []})");
    content.writeScene("Level", R"({"objects": []})");
    test::GameWorld w(content.path());
    ASSERT_TRUE(w.load("Menu"));
    Scene& scene = w.scene();
    SceneObject& on = scene.create("On");
    on.setActive(false);
    SceneObject& off = scene.create("Off");
    Switch* sw = scene.create("Switch").add<Switch>();
    // Starts in the state opposite to the one the row expects: disabled for ScriptActive, enabled
    // for ScriptDisable. Otherwise a button that did nothing would pass.
    sw->setEnabled(c.type != ButtonType::ScriptActive);
    if (c.type == ButtonType::GamePaused) w.world().time().setTimeScale(1);
    if (c.type == ButtonType::Gameresumed) w.world().time().setTimeScale(0);
    BusRecorder clicks(BrioEvents::PlaySingleShotSound), mutes(BrioEvents::MuteSound), plays(BrioEvents::playSound),
        more(BrioEvents::OpenMoreGames), actions(BrioEvents::BrioActionCall), tweens(BrioEvents::BrioTweenCall);
    addButton(scene, "Button", [&](BrioButton& b) {
      b.SelectedButtonType = c.type;
      b.ObjectToActivate = Ref<SceneObject>(&on);
      b.ObjectToDeActivate = Ref<SceneObject>(&off);
      b.behaviour = Ref<Behaviour>(sw);
      // The field serves several types. LoadLevel needs a scene name, while the two preference
      // types store "3", as text and as a number, under PlayerIndex, the key used when stringValue
      // is not set.
      b.levelToLoad = c.type == ButtonType::LoadLevel ? "Level" : "3";
      b.brioActionScriptIDName = "Panel";
    });
    log::Capture logged;
    BrioButton::buttonUp.raise(Sender("Button"), {});
    // Leaves frames for the action itself and for a scene change that it starts. The checks call
    // w.scene() again because a load may have replaced the scene taken above.
    w.frames(3);
    Seen seen{mutes.heardTexts, plays.heardTexts, more.heardTexts, actions.heardTexts, tweens.heardTexts};
    SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)));
    c.check(w, seen);
    // These two checks hold for all 21 rows: with canVibrate at its default, whatever else the
    // type does, there is one click and one vibration of 5.
    EXPECT_EQ(clicks.heardTexts, std::vector<std::string>{"Click"});
    EXPECT_EQ(w.world().device().vibrations(), std::vector<int64_t>{5});
    if (c.type == ButtonType::SetPlayerPrefence) {
      // The spelling is that of the logged text, so the two have to change together.
      EXPECT_TRUE(logged.contains("pasing value 3"));
    }
    if (c.type == ButtonType::ApplicationQuit) {
      EXPECT_TRUE(logged.contains("Exit"));
    }
  }
}

// Tries a fraction, a word, empty text and 99999999999, which is above the 32-bit maximum of
// 2147483647. The order of steps shows in the results: the click comes first, then the value is
// parsed, and a bad value ends the action before the vibration.
TEST(BrioButton, SetPlayerPrefenceIntStoresOnlyWholeNumbers) {
  for (const char* value : {"3.5", "three", "", "99999999999"}) {
    test::GameWorld w;
    BusRecorder clicks(BrioEvents::PlaySingleShotSound);
    // The seeded 1 tells an untouched setting from an overwritten one, and from a missing one,
    // which would read as -1.
    w.world().settings().setInt("PlayerIndex", 1);
    BrioButton& b = addButton(w.scene(), "Pick", [&](BrioButton& x) {
      x.SelectedButtonType = ButtonType::SetPlayerPrefenceInt;
      x.levelToLoad = value;
    });
    log::Capture logged;
    b.ButtonAction();
    SCOPED_TRACE(value);
    EXPECT_EQ(w.world().settings().getInt("PlayerIndex", -1), 1);
    EXPECT_EQ(clicks.heardTexts, std::vector<std::string>{"Click"}) << "the click already played";
    EXPECT_TRUE(w.world().device().vibrations().empty()) << "the action ended before the vibration";
    EXPECT_TRUE(logged.contains("Pick: \"" + std::string(value) + "\" is not a whole number"));
  }
  test::GameWorld w;
  BrioButton& b = addButton(w.scene(), "Pick", [](BrioButton& x) {
    x.SelectedButtonType = ButtonType::SetPlayerPrefenceInt;
    // A stringValue replaces the default key PlayerIndex. The value -2 shows that a minus sign is
    // accepted, and it differs from the fallback 0.
    x.stringValue = "Controller";
    x.levelToLoad = "-2";
  });
  b.ButtonAction();
  EXPECT_EQ(w.world().settings().getInt("Controller", 0), -2);
}

// One flag, canVibrate, governs both the click sound and the vibration. The action itself still
// runs, as the single playSound shows.
TEST(BrioButton, WithoutVibrateThereIsNoClickAndNoVibration) {
  test::GameWorld w;
  BusRecorder clicks(BrioEvents::PlaySingleShotSound), plays(BrioEvents::playSound);
  BrioButton& b = addButton(w.scene(), "Quiet", [](BrioButton& x) {
    x.SelectedButtonType = ButtonType::StartMusic;
    x.canVibrate = false;
  });
  b.ButtonAction();
  EXPECT_TRUE(clicks.heardTexts.empty());
  EXPECT_TRUE(w.world().device().vibrations().empty());
  EXPECT_EQ(plays.heardTexts.size(), 1u);
}

// References are checked while the scene loads. Show and Enable lack the reference their type
// needs, Fine has it, and Swap gives its type as a number and sets just ObjectToActivate.
TEST(BrioButton, LoadingReportsMissingReferences) {
  test::ContentDir content;
  content.writeBuildList({"Buttons"});
  content.writeScene("Buttons", R"({"objects": [
    {"id": 1, "name": "Show", "components": [{"type": "BrioButton", "SelectedButtonType": "TargetActiveOnly"}]},
    {"id": 2, "name": "Swap", "components": [{"type": "BrioButton", "SelectedButtonType": 1, "ObjectToActivate": {"object": 1}}]},
    {"id": 3, "name": "Enable", "components": [{"type": "BrioButton", "SelectedButtonType": "ScriptDisable"}]},
    {"id": 4, "name": "Fine", "components": [{"type": "BrioButton", "SelectedButtonType": "ScriptActive",
      "behaviour": {"component": [1, "BrioButton"]}}]}
  ]})");
  test::GameWorld w(content.path());
  // Has to exist before the load, because the messages are logged during it. The load still
  // succeeds: a missing reference is reported, not fatal.
  log::Capture logged;
  ASSERT_TRUE(w.load("Buttons"));
  // The loader's prefix gives the file, object name, id and component; the button's own text
  // follows it.
  EXPECT_TRUE(logged.contains("Buttons.json: object \"Show\" (id 1): BrioButton: Show plz give reference to ObjectToActivate variable"));
  EXPECT_TRUE(logged.contains("Enable plz give reference to behaviour variable"));
  EXPECT_FALSE(logged.contains("Swap plz"));
  EXPECT_FALSE(logged.contains("Fine plz"));
}

}  // namespace
}  // namespace brio
