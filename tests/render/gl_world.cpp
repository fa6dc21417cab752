#include "render/gl_world.h"

#include <stb_image.h>
#include <stdlib.h>

// Mesa's drivers are loaded and unloaded at run time, and what they keep is reported as leaks of
// an unknown module that no suppression can name; leak checks are for our code, in the other test
// programs.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace brio::test {

GlWorld::GlWorld(int width, int height, const std::vector<std::string>& buildList) : h_(buildList) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SdlWindow::Config config;
  config.width = width;
  config.height = height;
  config.vsync = false;
  window_ = SdlWindow::open(config, error_);
  if (!window_) return;
  int w = 0, hgt = 0;
  window_->drawableSize(w, hgt);
  world().device().setScreenSize(w, hgt);
  renderer_ = GlRenderer::create(world(), *window_, h_.ui(), {h_.content().path(), BRIO_TEST_BIN_DIR}, error_);
  if (!renderer_) return;
  // The real renderer stands in for the fixture's headless one.
  world().removeSystem(&h_.renderer());
  world().addSystem(renderer_.get());
  world().setService<Rendering>(renderer_.get());
}

GlWorld::~GlWorld() {
  if (renderer_) {
    world().removeSystem(renderer_.get());
    world().addSystem(&h_.renderer());
    world().setService<Rendering>(&h_.renderer());
  }
  renderer_.reset();
  window_.reset();
}

Color Picture::at(int x, int y) const {
  size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

bool readPng(const std::string& path, Picture& out) {
  int channels = 0;
  stbi_set_flip_vertically_on_load(0);
  unsigned char* data = stbi_load(path.c_str(), &out.width, &out.height, &channels, 4);
  if (!data) return false;
  out.rgba.assign(data, data + static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
  stbi_image_free(data);
  return true;
}

}  // namespace brio::test
