#pragma once
// A headless test world with a real window and OpenGL renderer on SDL's offscreen video driver
// (EGL on Mesa), so that no display server is needed.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gl/gl_renderer.h"
#include "engine/window/sdl_window.h"
#include "fixture/headless_world.h"

namespace brio {
class InputController;
}

namespace brio::test {

// The game's window profile on SDL's offscreen driver at this size, without vsync.
BackendProfile windowProfile(int width, int height, bool physics);

class GlWorld {
 public:
  // The game's window profile at this size, without vsync, recording audio; physics on request.
  // The scratch content's build list is `buildList`.
  GlWorld(int width, int height, bool physics = false, const std::vector<std::string>& buildList = {"Scene"});
  // With a window profile of the test's own (a data folder, developer switches).
  explicit GlWorld(BackendProfile profile, const std::vector<std::string>& buildList = {"Scene"});

  HeadlessWorld& h() { return h_; }
  EngineWorld& world() { return h_.world(); }
  SdlWindow& window() { return *h_.backends().window(); }
  GlRenderer& renderer() { return *h_.backends().glRenderer(); }
  // Empty when the window and renderer started.
  const std::string& error() const { return h_.backends().error(); }

  // Writes every template and texture of the game's content into the scratch content.
  void copyGameContent();
  // copyGameContent, then the game's scene or level description `level` as "Scene", and loads
  // it. False when the load was refused.
  bool loadGameLevel(const std::string& level);
  // A fresh ride: the riding statics reset, `level` loaded as loadGameLevel does, 50 frames for
  // it to settle and the run started. The level's input controller (one is made if it has none),
  // or null when the load was refused.
  InputController* startRide(const std::string& level);
  // The same on a level description of the test's own.
  InputController* startRideOnDescription(const std::string& description);

 private:
  // startRide's steps around `load`, which loads the level as "Scene".
  template <class Load>
  InputController* ride(Load load);

  HeadlessWorld h_;
};

// A PNG read back: RGBA rows from the top.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  // x from the left, y from the bottom, as screen points are.
  Color at(int x, int y) const;
};
bool readPng(const std::string& path, Picture& out);
// The colour of `p` where the world point `at` shows through the world's main camera, `p` being a
// screenshot taken at `superSize` times the window's size.
Color colourAt(const Picture& p, World& world, Vec3 at, int superSize = 1);

// Captures the next frame of the world's window at `superSize` times its size into `name` in the
// test build folder (one frame at `fps` is run for it) and reads it back into `out`. False, with
// the path, when there is no picture.
::testing::AssertionResult screenshot(HeadlessWorld& world, const std::string& name, Picture& out, int superSize = 1,
                                      int fps = 50);

}  // namespace brio::test
