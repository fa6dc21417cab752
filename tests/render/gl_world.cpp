/*
 * Opens a test world on an offscreen window, fills its scratch content from the game's folder,
 * starts rides in it and reads rendered frames back as pixels. Whatever level is asked for is
 * stored and loaded under the one name "Scene", which is also the default build list. Pictures
 * travel through a PNG on disk: a capture is requested, a frame runs, and the file is decoded for
 * pixel lookups.
 */
#include "render/gl_world.h"

#include <stb_image.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "app/register.h"
#include "core/Brio.h"
#include "core/BrioEvents.h"
#include "fixture/files.h"
#include "riding/InputController.h"
#include "riding/bikeController.h"

// Mesa's drivers are loaded and unloaded at run time, and what they keep is reported as leaks of
// an unknown module that no suppression can name; leak checks are for our code, in the other test
// programs.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace brio::test {

BackendProfile windowProfile(int width, int height, bool physics) {
  // Set here because SDL reads the variable when its video starts, so the profile has to be made
  // before the world that opens the window. It stays set for the whole process.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  BackendProfile p = headlessProfile(physics);
  p.window = true;
  p.width = width;
  p.height = height;
  p.vsync = false;
  return p;
}

GlWorld::GlWorld(int width, int height, bool physics, const std::vector<std::string>& buildList)
    : h_(buildList, windowProfile(width, height, physics)) {}

GlWorld::GlWorld(BackendProfile profile, const std::vector<std::string>& buildList) : h_(buildList, std::move(profile)) {}

void GlWorld::copyGameContent() {
  for (const char* folder : {"templates", "textures"}) {
    const std::filesystem::path dir = std::string(BRIO_CONTENT_DIR) + "/" + folder;
    if (!std::filesystem::exists(dir)) continue;
    for (const auto& f : std::filesystem::directory_iterator(dir)) {
      const std::string relative = std::string(folder) + "/" + f.path().filename().string();
      h_.content().write(relative, contentFile(relative));
    }
  }
}

bool GlWorld::loadGameLevel(const std::string& level) {
  copyGameContent();
  // A level written as a description is expanded when it loads, like the game's.
  const std::string description = contentFile("levels/" + level + ".level");
  // Empty description text selects the scene JSON instead.
  if (!description.empty()) h_.content().write("levels/Scene.level", description);
  else h_.writeScene("Scene", contentFile("scenes/" + level + ".json"));
  return h_.load("Scene");
}

InputController* GlWorld::startRide(const std::string& level) {
  return ride([&] { return loadGameLevel(level); });
}

InputController* GlWorld::startRideOnDescription(const std::string& description) {
  return ride([&] {
    copyGameContent();
    h_.content().write("levels/Scene.level", description);
    return h_.load("Scene");
  });
}

// The riding statics outlive a world, so they are cleared before the load; clearing them
// afterwards could drop the bike that the new level registers. The start event is raised last,
// once an input controller exists.
template <class Load>
InputController* GlWorld::ride(Load load) {
  registerAllTypes(Registry::instance());
  bikeController::instance = {};
  InputController::Static = {};
  Brio::RetryCountLeft = 0;
  if (!load()) return nullptr;
  h_.frames(50);
  InputController* input = h_.scene().findObjectOfType<InputController>();
  if (!input) input = h_.scene().create("Input").add<InputController>();
  BrioEvents::OnGameStart.raise(Sender(), {});
  return input;
}

Color Picture::at(int x, int y) const {
  // Flips y, as rows are stored from the top: in a 640x360 picture (0, 0) is row 359, byte 919040.
  // Nothing is clamped, so x and y must lie inside the picture.
  size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

Color colourAt(const Picture& p, World& world, Vec3 at, int superSize) {
  const Vec3 s = Camera::main(world)->worldToScreenPoint(at);
  const auto k = static_cast<float>(superSize);
  return p.at(static_cast<int>(s.x * k), static_cast<int>(s.y * k));
}

bool readPng(const std::string& path, Picture& out) {
  int channels = 0;
  stbi_set_flip_vertically_on_load(0);
  // Asking for 4 channels gives RGBA whatever the PNG holds, which the 4-byte stride in at()
  // relies on.
  unsigned char* data = stbi_load(path.c_str(), &out.width, &out.height, &channels, 4);
  if (!data) return false;
  out.rgba.assign(data, data + static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
  stbi_image_free(data);
  return true;
}

::testing::AssertionResult screenshot(HeadlessWorld& world, const std::string& name, Picture& out, int superSize,
                                      int fps) {
  const std::string path = std::string(BRIO_TEST_BIN_DIR) + "/" + name;
  // A picture left by an earlier run would otherwise pass for this one if the capture failed.
  std::remove(path.c_str());
  world.backends().glRenderer()->captureScreenshot(path, superSize);
  world.frames(1, fps);
  if (readPng(path, out)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no screenshot " << path << "\n" << world.logText();
}

}  // namespace brio::test
