#pragma once
// GL textures by name: those the Rendering service defines, else content/textures/NAME.png.
// A texture that cannot be read is reported once, naming its file, and drawn as a magenta
// checker so that it is plainly visible.
#include "engine/gl/gl_api.h"

#include <map>
#include <string>

#include "platform/rendering.h"

namespace brio::gl {

class TextureStore {
 public:
  TextureStore(const Rendering& rendering, std::string textureDir);
  ~TextureStore();
  TextureStore(const TextureStore&) = delete;
  TextureStore& operator=(const TextureStore&) = delete;

  // Never 0: the placeholder stands in for what cannot be loaded; empty names give "White".
  GLuint get(const AssetRef& texture);
  GLuint white() { return get({}); }
  // What a camera drew under this name stands for the texture of that name from now on.
  void setDrawn(const std::string& name, GLuint id) { drawn_[name] = id; }
  // Uploads RGBA pixels (rows bottom-up) as a repeating, filtered texture.
  static GLuint upload(const Pixels& pixels);

 private:
  GLuint load(const std::string& name);

  const Rendering& rendering_;
  std::string dir_;
  uint64_t definedVersion_ = 0;
  std::map<std::string, GLuint, std::less<>> textures_;
  std::map<std::string, GLuint, std::less<>> drawn_;  // owned by the cameras' targets
  GLuint placeholder_ = 0;
};

}  // namespace brio::gl
