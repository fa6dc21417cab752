// The real HUD template on the real level: where its controls and panels lie at a desktop and
// two phone shapes, and the results screen read as a player reads it, before and after a
// rewarded video.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>

#include "engine/ads/house_ads.h"
#include "fixture/auto_rider.h"
#include "fixture/bus_recorder.h"
#include "fixture/queued_input.h"
#include "fixture/riding_world.h"
#include "hud/INGameUI.h"
#include "platform/log.h"
#include "platform/rendering.h"
#include "platform/track.h"
#include "core/SaveKeys.h"

namespace brio {
namespace {

// Loads the real level at each screen size and checks the HUD by what is drawn. One group of
// helpers collects the visible graphics under an object with their screen rectangles, and another
// checks that they stay on the screen, keep apart and have their numbers captioned. The fixture
// sets the size, loads the level, ends a race by moving its start back in time, and sends presses
// through the real input path. The rectangles are those of the moment, so a test sets the size and
// the state first and collects afterwards.
struct Shape {
  int width, height;
};
const Shape kShapes[] = {{1280, 720}, {720, 1280}, {1280, 576}};

// A graphic that is drawn now, with its place on the screen.
struct Shown {
  // Not owned: it points into the loaded scene, so a list of these must not be used after another
  // load.
  const SceneObject* object;
  Rect rect;
  std::string text;  // of a label; empty for images
};

// Names a graphic in failure messages; the fractions of its rectangle are cut off.
std::string describe(const Shown& s) {
  return s.object->name() + " [" + std::to_string(static_cast<int>(s.rect.x)) + ", " +
         std::to_string(static_cast<int>(s.rect.y)) + " " + std::to_string(static_cast<int>(s.rect.width)) + "x" +
         std::to_string(static_cast<int>(s.rect.height)) + "]";
}

// What is drawn under `root`, leaving out empty labels and full-screen backdrops (a dimmer is
// meant to lie under everything).
std::vector<Shown> shownUnder(const SceneObject& root, Vec2 screen) {
  std::vector<Shown> out;
  for (Graphic* g : root.getAllInChildren<Graphic>()) {
    // Switched off, fully transparent or without a rectangle: the player sees nothing of it, so it
    // cannot collide with anything.
    if (!g->visible() || g->drawColor().a <= 0 || !g->rectTransform()) continue;
    Rect r = g->rectTransform()->screenRect();
    // Both sides have to cover the screen. A bar across the full width but not the full height is
    // still checked.
    if (r.width >= screen.x && r.height >= screen.y) continue;
    auto* text = dynamic_cast<Text*>(g);
    if (text && text->text.empty()) continue;
    out.push_back({&g->object(), r, text ? text->text : ""});
  }
  return out;
}

bool isAncestor(const SceneObject& above, const SceneObject& below) {
  // Starts at the parent, so an object does not count as its own ancestor, and ends at a root,
  // which has no parent.
  for (const Transform* t = below.transform().parent(); t; t = t->parent()) {
    if (&t->object() == &above) return true;
  }
  return false;
}

constexpr float kSlack = 0.5f;  // pixels: rectangles that share an edge do not overlap
// Two rectangles overlap when they cross by more than the slack on both axes. If one ends at x =
// 100 and the other starts at 99.6, they do not, since 99.6 is not below 99.5.
bool overlap(Rect a, Rect b) {
  return a.x < b.max().x - kSlack && b.x < a.max().x - kSlack && a.y < b.max().y - kSlack && b.y < a.max().y - kSlack;
}
// Lets the inner rectangle stick out by up to half a pixel on each side, so rounding in the layout
// does not fail a test.
bool inside(Rect inner, Rect outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.max().x <= outer.max().x + kSlack &&
         inner.max().y <= outer.max().y + kSlack;
}

// On the screen, apart from each other, and each within the graphics it is drawn on.
void expectLaidOut(const std::vector<Shown>& shown, Vec2 screen) {
  const Rect whole{0, 0, screen.x, screen.y};
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_TRUE(inside(shown[i].rect, whole)) << describe(shown[i]) << " leaves the screen";
    // Starts behind i, so each pair is compared once and nothing is compared with itself.
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const Shown &a = shown[i], &b = shown[j];
      // What is allowed depends on the hierarchy: a caption may cover the button it belongs to but
      // must stay within it, while two graphics that are not parent and descendant must not touch
      // at all.
      if (isAncestor(*a.object, *b.object)) {
        EXPECT_TRUE(inside(b.rect, a.rect)) << describe(b) << " sticks out of " << describe(a);
      } else if (isAncestor(*b.object, *a.object)) {
        EXPECT_TRUE(inside(a.rect, b.rect)) << describe(a) << " sticks out of " << describe(b);
      } else {
        EXPECT_FALSE(overlap(a.rect, b.rect)) << describe(a) << " overlaps " << describe(b);
      }
    }
  }
}

bool isNumber(const std::string& s) {
  // Needs at least one digit, and otherwise just digits and the marks used in times and counts: 4
  // / 4 and 0:51.39 qualify, while 25 s does not because of its letter. The characters are taken
  // as unsigned because isdigit is undefined for negative values, which the bytes of non-ASCII
  // text can be.
  return !s.empty() && std::any_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); }) &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) || std::strchr(" /:.+-", c); });
}
bool hasLetters(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c); });
}

// Every number shown has a caption on its row, to its left.
void expectNumbersCaptioned(const std::vector<Shown>& shown) {
  for (const Shown& n : shown) {
    if (!isNumber(n.text)) continue;
    // The middle of the number decides its row. With a middle at y = 200, a caption from 190 to
    // 215 is on that row if its right edge comes before the number's left edge.
    const float row = n.rect.center().y;
    bool captioned = std::any_of(shown.begin(), shown.end(), [&](const Shown& c) {
      return hasLetters(c.text) && c.rect.y <= row && row <= c.rect.max().y && c.rect.max().x <= n.rect.x + kSlack;
    });
    EXPECT_TRUE(captioned) << "\"" << n.text << "\" (" << describe(n) << ") has no caption";
  }
}

class HudTemplate : public ::testing::Test {
 protected:
  // The queued input is declared after the world and so destroyed before it; unhooking it here
  // keeps the loop from holding a pointer to a dead object.
  ~HudTemplate() override { w.loop().setInputSource(nullptr); }

  void use(Shape s) { w.world().device().setScreenSize(s.width, s.height); }
  Vec2 screen() { return {static_cast<float>(w.world().device().screenWidth()), static_cast<float>(w.world().device().screenHeight())}; }

  // Loads the level and lets the adverts start and a video load.
  void startLevel() {
    ASSERT_TRUE(w.load("AirportLevel_1"));
    w.seconds(1.5f);
    // A failed ASSERT in a helper leaves the helper, not the test, so the caller runs on after it.
    ASSERT_TRUE(ads.isRewardedVideoAvailable());
  }
  // Completes the level after a race of `seconds` and lets the results reveal themselves.
  void finish(float seconds) {
    // Fetched on each call, because loading the level again brings a new HUD.
    INGameUI& hud = *INGameUI::Static;
    // Moves the start back instead of waiting: at scene time 1.5 a race of 40 s is given a start
    // of -38.5.
    hud.startGameTime = static_cast<float>(w.world().time().sceneTime()) - seconds;
    BrioEvents::OnGameComplete.raise(Sender(), EventArgs{});
    w.frames(6);
  }
  // Finds an object by name below a given parent, for names that may occur more than once in the
  // HUD. It throws when there is none, so the test stops with the missing name in the message.
  SceneObject& under(const char* parent, const char* name) {
    for (const auto& o : w.scene().objects()) {
      if (o->name() == name && isAncestor(w.object(parent), *o)) return *o;
    }
    throw std::runtime_error(std::string("no ") + name + " under " + parent);
  }
  std::string text(const char* name) { return w.object(name).get<Text>()->text; }
  // A press and release on the middle of `button`, through the input and the UI as a finger would.
  void tap(SceneObject& button) {
    // The place is worked out now, so the button must already be laid out and shown.
    taps.tap(button.get<RectTransform>()->screenRect().center());
    w.loop().setInputSource(&taps);
    w.frames(3);
  }
  std::vector<Shown> results() {
    std::vector<Shown> shown = shownUnder(w.object("LevelCompleteMenu"), screen());
    // The banner is collected separately and joins the list so that the results are checked
    // against it too.
    for (const Shown& s : shownUnder(w.object("Banner"), screen())) shown.push_back(s);
    return shown;
  }

  // Comes first because the reference to the adverts below is taken from it during construction.
  test::RidingWorld w;
  HouseAds& ads = w.backends().ads();
  test::QueuedInput taps;
};

TEST_F(HudTemplate, TheRideHudKeepsClearOfTheBannerAndItselfWithThumbSizedControlsInTheCorners) {
  for (Shape s : kShapes) {
    SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
    use(s);
    startLevel();
    ASSERT_TRUE(w.object("Banner").activeInHierarchy());
    ASSERT_TRUE(w.object("Instructions").activeInHierarchy()) << "a first start shows the instructions";
    std::vector<Shown> shown = shownUnder(w.object("HUDPanel"), screen());
    for (const Shown& b : shownUnder(w.object("Banner"), screen())) shown.push_back(b);
    expectLaidOut(shown, screen());

    std::vector<Shown> retry = shownUnder(w.object("RetryBadge"), screen());
    ASSERT_FALSE(retry.empty());
    expectNumbersCaptioned(retry);
    EXPECT_EQ(text("RetryCount"), "4 / 4") << "the revives left";

    // Icon pads of at least a sixth of the screen's short side, which together leave most of the
    // bottom 30 % of the screen to the track. Their see-through face is the pad sprite's own
    // (PadRender measures the ground through it).
    const float bandTop = 0.3f * screen().y;
    // Adds up the area of the four pads. On 720 x 1280 each side must be at least 120 pixels, the
    // band is 384 high, and the sum must stay under 0.3 × 720 × 384 = 82944 square pixels.
    float covered = 0;
    for (const char* name : {"LeanBack", "LeanForward", "Brake", "Accelerate"}) {
      SCOPED_TRACE(name);
      SceneObject& pad = w.object(name);
      Rect r = pad.get<RectTransform>()->screenRect();
      EXPECT_GE(std::min(r.width, r.height), std::min(screen().x, screen().y) / 6);
      EXPECT_LE(r.max().y, bandTop);
      covered += r.width * r.height;
      EXPECT_EQ(pad.get<Image>()->sprite.name, "ControlPad");
      // The icon is named after its pad, as in BrakeIcon, and is looked up below that pad, so an
      // icon hung on the wrong one is not found.
      EXPECT_FALSE(under(name, (std::string(name) + "Icon").c_str()).get<Image>()->sprite.empty());
    }
    EXPECT_LT(covered, 0.3f * screen().x * bandTop);
  }
}

// The track's top edges, near and far, every metre, in world space.
std::vector<Vec3> trackEdges(Scene& scene) {
  std::vector<Vec3> points;
  for (Track* t : scene.findObjectsOfType<Track>()) {
    const Transform& at = t->object().transform();
    // Written as i + 1 < size because size - 1 would wrap round to a huge number for an empty
    // profile.
    for (size_t i = 0; i + 1 < t->profile.size(); ++i) {
      Vec2 a = t->profile[i], b = t->profile[i + 1];
      // Rounding up keeps neighbouring points at most a metre apart: a piece of 2.5 m gets 3 steps
      // and so 4 points. The minimum of one step avoids dividing by zero when two profile points
      // coincide.
      const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y))));
      for (int k = 0; k <= steps; ++k) {
        Vec2 p = a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps));
        for (float z : {-t->width / 2, t->width / 2}) points.push_back(at.transformPoint({p.x, p.y, z}));
      }
    }
  }
  return points;
}

TEST_F(HudTemplate, OverAWholeRideTheBannerNeverLiesOnTheTrack) {
  for (Shape s : kShapes) {
    SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
    use(s);
    ASSERT_TRUE(w.startRun());
    const std::vector<Vec3> track = trackEdges(w.scene());
    // With no track points the count of covered ones would stay zero and the test would pass
    // without checking anything.
    ASSERT_GT(track.size(), 100u);
    test::BusRecorder done{BrioEvents::OnGameComplete};
    test::AutoRider rider;
    int frames = 0, covered = 0;
    // Ends at the finish, or after 90 s at 50 frames a second if the rider never gets there, which
    // the check on the event then reports.
    for (; frames < 90 * 50 && done.count() == 0; ++frames) {
      rider.ride(w);
      // The rider steers in every frame, but projecting the whole track is costly, so it is done
      // ten times a second.
      if (frames % 5 != 0) continue;
      Rect banner = w.object("Banner").get<RectTransform>()->screenRect();
      const Camera& camera = *Camera::main(w.world());
      for (const Vec3& p : track) {
        Vec3 at = camera.worldToScreenPoint(p);
        // A point behind the camera can still project to a place on the screen, so the depth has
        // to be positive before the position counts. The sum runs over points and frames together.
        covered += at.z > 0 && banner.contains({at.x, at.y});
      }
    }
    EXPECT_EQ(done.count(), 1) << "rode to the finish";
    EXPECT_EQ(covered, 0) << "track points under the banner over " << frames << " frames";
  }
}

TEST_F(HudTemplate, TheIconPadsAnswerFingersThroughTheirIconsAndCaptions) {
  use({720, 1280});
  startLevel();
  InputController& input = *InputController::Static;
  struct Case {
    const char* pad;
    float throttle, lean;
  };
  for (Case c : {Case{"Accelerate", 1, 0}, Case{"Brake", -1, 0}, Case{"LeanBack", 0, -1}, Case{"LeanForward", 0, 1}}) {
    SCOPED_TRACE(c.pad);
    // On the caption, the lowest part of the pad: the touch goes through to the pad.
    Vec2 at = w.object(c.pad).get<RectTransform>()->screenRect().min() + Vec2{66, 14};
    // Press and hold: the two empty frames after it keep the finger down, so the axes are read
    // during the hold and not just in the frame of the press.
    taps.frames.push_back([at](Input& in) { in.fingerDown(3, at); });
    taps.frames.push_back([](Input&) {});
    taps.frames.push_back([](Input&) {});
    w.loop().setInputSource(&taps);
    w.frames(3);
    EXPECT_EQ(input.VerticalAxis, c.throttle);
    EXPECT_EQ(input.horizontalAxis, c.lean);
    // Lifts the same finger by its id. The axes must be back at zero before the next pad, or the
    // cases would mix.
    taps.frames.push_back([at](Input& in) { in.fingerUp(3, at); });
    w.frames(3);
    EXPECT_EQ(input.VerticalAxis, 0);
    EXPECT_EQ(input.horizontalAxis, 0);
  }
  tap(w.object("Pause"));
  EXPECT_TRUE(w.object("ResumeMenu").activeSelf());
  // Game time now stands still, yet the tap on Resume has to work, so the interface must not
  // depend on it.
  EXPECT_EQ(w.world().time().timeScale(), 0);
  tap(w.object("Resume"));
  EXPECT_FALSE(w.object("ResumeMenu").activeSelf());
  tap(w.object("SoundOFF"));
  EXPECT_TRUE(w.object("SoundON").activeSelf());
  EXPECT_FALSE(w.object("SoundOFF").activeSelf());
}

TEST_F(HudTemplate, TheResultsScreenKeepsEveryNumberOnItsCaptionedRowAtEachShape) {
  for (Shape s : kShapes) {
    SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
    use(s);
    startLevel();
    finish(51.39541f);
    ASSERT_TRUE(w.object("Gift").activeInHierarchy());
    ASSERT_TRUE(w.object("ResultButtons").activeInHierarchy());
    // Set by hand because a stored best of the same time would be equalled, not beaten, and the
    // badge would stay off.
    w.object("NewBest").setActive(true);  // where the new-best badge goes when it shows
    expectLaidOut(results(), screen());
    expectNumbersCaptioned(results());
    // The hundredths are cut, not rounded: 51.39541 would round to 51.40.
    EXPECT_EQ(text("LevelTimeValue"), "0:51.39");
  }
}

TEST_F(HudTemplate, ThePauseGameOverAndReviveDialogsFitEachShape) {
  for (Shape s : kShapes) {
    SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
    use(s);
    startLevel();
    for (const char* dialog : {"ResumeMenu", "GameOverMenu", "RevivePanel"}) {
      SCOPED_TRACE(dialog);
      // Opened directly and closed again below, so each dialog is measured without the others
      // lying on it.
      w.object(dialog).setActive(true);
      std::vector<Shown> shown = shownUnder(w.object(dialog), screen());
      ASSERT_GT(shown.size(), 3u);
      for (const Shown& b : shownUnder(w.object("Banner"), screen())) shown.push_back(b);
      expectLaidOut(shown, screen());
      w.object(dialog).setActive(false);
    }
  }
}

TEST_F(HudTemplate, TheReplayViewersBarFitsEachShape) {
  for (Shape s : kShapes) {
    SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
    use(s);
    startLevel();
    w.object("ReplayViewer").setActive(true);
    // A long reading, to try the width of the label. No frame runs before the measuring, so the
    // viewer has no chance to write its own text over it.
    w.object("ReplayClock").get<Text>()->text = "118.25 / 118.25 s";
    const std::vector<Shown> shown = shownUnder(w.object("ReplayViewer"), screen());
    ASSERT_GT(shown.size(), 6u);
    expectLaidOut(shown, screen());
  }
}

TEST_F(HudTemplate, AVideoRewardShowsInTheCoinsAtOnceAndTheOfferGoes) {
  startLevel();
  finish(51.39541f);
  // 1000 / 51.4 s scores 19; past the level's two-star 49 s it earns one star: 25 garage coins
  // and a speed bonus of 10 Coins.
  EXPECT_EQ(text("ScoreValue"), "19");
  EXPECT_EQ(text("EarnedCoins"), "25");
  EXPECT_EQ(text("CurrencyValue"), "10");
  EXPECT_EQ(text("CoinBalance"), "25");
  log::Capture capture;
  tap(w.object("WatchGift"));
  ASSERT_TRUE(ads.coversScreen());
  int frames = 0;
  // Stops in the frame in which the balance changes, or after 8 s if no reward comes.
  for (; frames < 400 && SaveKeys::coinzombies.read(w.world().settings()) == 25; ++frames) w.frames(1);
  ASSERT_EQ(SaveKeys::coinzombies.read(w.world().settings()), 75) << "paid after the video, a video's worth";
  // At least 4 s at 50 frames a second, so the coins are not paid when the video merely opens.
  EXPECT_GE(frames, 4 * 50);
  // Read without running another frame, which makes this a check on the very frame of the payment.
  EXPECT_EQ(text("CoinBalance"), "75") << "in the frame the reward came";
  EXPECT_FALSE(w.object("Gift").activeInHierarchy());
  EXPECT_TRUE(w.object("Complete").activeInHierarchy());
  w.frames(2);
  // The screen logs this text for a button name it does not know, so its absence shows that the
  // press was recognised.
  EXPECT_FALSE(capture.contains("fb")) << capture.text();
  expectLaidOut(results(), screen());
  expectNumbersCaptioned(results());
}

TEST_F(HudTemplate, TheCoinCounterPunchesOnceForEachCoinTheResultsPayIn) {
  startLevel();
  INGameUI& hud = *INGameUI::Static;
  // Ends the race without the fixture's helper, which would run six frames unseen and could miss
  // the first punches.
  hud.startGameTime = static_cast<float>(w.world().time().sceneTime()) - 51.39541f;
  BrioEvents::OnGameComplete.raise(Sender(), EventArgs{});
  std::vector<std::string> seen;
  for (int f = 0; f < 150; ++f) {
    w.frames(1);
    const std::string now = text("CoinPunch");
    // Keeps a text only when it differs from the last one. 25 punches in 1.5 s are about three
    // frames apart, so looking once a frame misses none, and a skipped or repeated number would
    // break the sequence.
    if (seen.empty() || seen.back() != now) seen.push_back(now);
  }
  // 25 coins: "+1" to "+25" one after another, then the blank of the reset.
  std::vector<std::string> expected = {" "};
  for (int n = 1; n <= 25; ++n) {
    std::string punch = std::to_string(n);
    punch.insert(punch.begin(), '+');
    expected.push_back(punch);
  }
  expected.push_back(" ");
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(text("EarnedCoins"), "25");
}

TEST_F(HudTemplate, NoThanksLeavesTheRowsAsTheyAreAndLogsNothing) {
  startLevel();
  // 40 s beats this level's two-star time of 49 s, and two stars pay 2 × 25 = 50 garage coins.
  finish(40);
  log::Capture capture;
  // Made after the race has ended, so it hears the tap and not the sounds of the results screen.
  test::BusRecorder sounds{BrioEvents::PlaySingleShotSound};
  tap(w.object("NoThanks"));
  EXPECT_EQ(sounds.heardTexts, std::vector<std::string>{"Click"}) << "the click of a button, as the others have";
  EXPECT_FALSE(w.object("Gift").activeInHierarchy());
  EXPECT_FALSE(ads.coversScreen());
  EXPECT_FALSE(capture.contains("fb")) << capture.text();
  EXPECT_EQ(text("EarnedCoins"), "50");
  std::vector<Shown> shown = results();
  expectNumbersCaptioned(shown);
  // Looks among the drawn graphics, since a label's text can be right while the label itself is
  // hidden.
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const Shown& s) { return s.text == "50"; }));
}

}  // namespace
}  // namespace brio
