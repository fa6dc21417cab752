// The screenshot keys on the headless renderer, which lists what it was asked to save: the file
// names made from any product name, the running number under "number" and its bad values.
#include <gtest/gtest.h>

#include <climits>

#include "core/SaveKeys.h"
#include "devtools/takeScreenShot.h"
#include "fixture/game_world.h"
#include "fixture/queued_input.h"

namespace brio {
namespace {

// The cases show how the rules combine. In "../../etc/passwd" the slashes become underscores, the
// leading dots go and the remaining pair of dots shrinks to one, giving "_._etc_passwd". A
// multi-byte character becomes a single underscore, and spaces or dots at either end are dropped,
// so ".." leaves an empty name.
TEST(ScreenShotNames, EveryProductNameGivesOneFileInTheScreenshotsFolder) {
  struct Case {
    std::string product, expected;
  };
  const Case cases[] = {
      {"Brio Trials", "Brio Trials"},
      {"a/b\\c", "a_b_c"},
      {"../../etc/passwd", "_._etc_passwd"},
      {"..", ""},
      {" .hidden. ", "hidden"},
      {"C:<x>|\"y\"?*", "C__x___y___"},
      {std::string("tab\tnew\nline\x7f", 13), "tab_new_line_"},
      {"Caf\xc3\xa9 \xe2\x98\x83", "Caf_ _"},
      {std::string(300, 'x'), std::string(takeScreenShot::kLongestName, 'x')},
      {std::string(99, 'x') + ".y", std::string(99, 'x')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(takeScreenShot::fileSafe(c.product), c.expected) << c.product;
    // The parts are joined as product, tag, resolution, a dash and the number, so even an empty
    // product still gives a usable name, "_ScreenShot-1280X720-7.png".
    const std::string name = takeScreenShot::fileName(c.product, "_ScreenShot-", "1280X720", 7);
    EXPECT_EQ(name, c.expected + "_ScreenShot-1280X720-7.png");
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_EQ(name.find(".."), std::string::npos);
  }
}

// Runs the component alone in a world with scripted input; one frame passes before any key is
// pressed.
class ScreenShotKeys : public ::testing::Test {
 protected:
  ScreenShotKeys() {
    w.loop().setInputSource(&input);
    w.scene().create("Keys").add<takeScreenShot>();
    w.frames(1);
  }
  // Presses the keys in one frame and lets them go in the next.
  void press(std::vector<Key> keys) {
    // Press and release are queued as separate frames and then played by frames(2). Without the
    // release the key would still be held when a test presses it again.
    input.frames.push_back([keys](Input& in) {
      for (Key k : keys) in.pressKey(k);
    });
    input.frames.push_back([keys](Input& in) {
      for (Key k : keys) in.releaseKey(k);
    });
    w.frames(2);
  }
  // The list grows through a test: new shots go to the end and earlier ones stay, so tests check
  // the total size.
  const std::vector<ScreenCapture>& shots() { return w.renderer().pendingCaptures(); }
  Settings& store() { return w.world().settings(); }

  test::GameWorld w;
  test::QueuedInput input;
};

TEST_F(ScreenShotKeys, GAndHSaveNumberedShotsAtTheScreenSize) {
  EngineWorld::of(w.world()).device().setScreenSize(800, 600);
  press({Key::G});
  ASSERT_EQ(shots().size(), 1u);
  EXPECT_EQ(shots()[0].path, "screenshots/Brio Trials_ScreenShot-800X600-0.png");
  EXPECT_EQ(shots()[0].superSize, 1);
  // The store holds the number for the next shot, not the last one used: shot 0 leaves 1 here.
  EXPECT_EQ(SaveKeys::number.read(store()), 1);

  press({Key::H, Key::G});  // one frame: the normal shot first, then the enlarged one
  ASSERT_EQ(shots().size(), 3u);
  EXPECT_EQ(shots()[1].path, "screenshots/Brio Trials_ScreenShot-800X600-1.png");
  EXPECT_EQ(shots()[2].path, "screenshots/Brio Trials_HIGH_ScreenShot-800X600-2.png");
  EXPECT_EQ(shots()[2].superSize, 5);
  EXPECT_EQ(SaveKeys::number.read(store()), 3);

  // A key other than G and H adds no shot.
  press({Key::F});
  EXPECT_EQ(shots().size(), 3u);
}

TEST_F(ScreenShotKeys, AStoredNumberOutOfRangeIsLoggedAndCountingGoesOn) {
  struct Case {
    int32_t stored;
    const char* file;
    int32_t next;
    const char* logged;  // null: nothing
  };
  // A negative number is replaced by 0 for the file, so 1 is stored next. INT32_MAX is still used
  // for its own file, but adding one would overflow, so the count goes back to 0.
  const Case cases[] = {
      {41, "-41.png", 42, nullptr},
      {-5, "-0.png", 1, "screenshot number -5 under \"number\" is below 0: counting from 0"},
      {INT32_MIN, "-0.png", 1, "is below 0"},
      {INT32_MAX, "-2147483647.png", 0, "reached its largest value: counting again from 0"},
  };
  for (const Case& c : cases) {
    SaveKeys::number.write(store(), c.stored);
    // A new capture for each case keeps one case's messages from satisfying or failing the next.
    log::Capture capture;
    press({Key::G});
    ASSERT_FALSE(shots().empty());
    const std::string& path = shots().back().path;
    EXPECT_EQ(path.substr(path.size() - std::string(c.file).size()), c.file) << c.stored;
    EXPECT_EQ(SaveKeys::number.read(store()), c.next) << c.stored;
    if (c.logged) {
      EXPECT_TRUE(capture.contains(c.logged)) << c.stored << ": " << capture.text();
    } else {
      EXPECT_FALSE(capture.contains("number")) << capture.text();
    }
  }
}

TEST_F(ScreenShotKeys, AHostileProductNameIsLoggedAndStaysInsideTheFolder) {
  EngineWorld::of(w.world()).device().setProductName("../../outside/x");
  // The product name is already set when the capture begins, so the expected message must come
  // from the frames that take the shot.
  log::Capture capture;
  press({Key::G});
  ASSERT_EQ(shots().size(), 1u);
  EXPECT_EQ(shots()[0].path, "screenshots/_._outside_x_ScreenShot-1280X720-0.png");
  EXPECT_TRUE(capture.contains("product name \"../../outside/x\" holds what a file name cannot: screenshots are named "
                               "\"_._outside_x\""))
      << capture.text();
}

}  // namespace
}  // namespace brio

namespace brio {
namespace {

TEST(ScreenShotScenes, TheKeysWorkInTheMenuAndInALevel) {
  // Each scene gets a fresh world, so the numbering starts at 0 both times.
  for (const char* scene : {"MainMenu", "AirportLevel_1"}) {
    test::GameWorld w;
    test::QueuedInput input;
    w.loop().setInputSource(&input);
    ASSERT_TRUE(w.load(scene));
    w.frames(5);
    input.frames.push_back([](Input& in) { in.pressKey(Key::G); });
    input.frames.push_back([](Input& in) { in.releaseKey(Key::G); });
    w.frames(3);
    ASSERT_EQ(w.renderer().pendingCaptures().size(), 1u) << scene << " (each scene has one pair of keys)";
    EXPECT_EQ(w.renderer().pendingCaptures()[0].path, "screenshots/Brio Trials_ScreenShot-1280X720-0.png") << scene;
    // The input is declared after the world and destroyed before it, so the loop must let go of it
    // first.
    w.loop().setInputSource(nullptr);
  }
}

}  // namespace
}  // namespace brio
