/*
 * Finds a GL texture for a name and keeps it, so that later calls for the name cost only a map
 * lookup. A lookup tries what a camera drew, then what is already uploaded, then the Rendering
 * service's definitions, and last a PNG in the texture directory. Names that fail to load share
 * one placeholder id, so the code that deletes textures has to leave that id out. All of this, the
 * destructor included, needs the GL context to be current.
 */
#include "engine/gl/texture_store.h"

#include <stb_image.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/log.h"

namespace brio::gl {

TextureStore::TextureStore(const Rendering& rendering, std::string textureDir)
    : rendering_(rendering), dir_(std::move(textureDir)) {}

TextureStore::~TextureStore() {
  for (auto& [name, id] : textures_) {
    if (id != placeholder_) glDeleteTextures(1, &id);
  }
  if (placeholder_) glDeleteTextures(1, &placeholder_);
}

GLuint TextureStore::upload(const Pixels& p) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p.width, p.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  // Textures up to 64 pixels wide keep hard texels when magnified; one 128 wide is smoothed.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, p.width <= 64 ? GL_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return id;
}

GLuint TextureStore::get(const AssetRef& texture) {
  if (definedVersion_ != rendering_.textureVersion()) {
    // A definition may have replaced one already uploaded.
    for (auto it = textures_.begin(); it != textures_.end();) {
      // Dropping the entry makes the lookup below upload the new definition. An id returned by an
      // earlier call may be deleted here, so it must not be kept across calls.
      if (rendering_.definedTexture(it->first)) {
        if (it->second != placeholder_) glDeleteTextures(1, &it->second);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
    definedVersion_ = rendering_.textureVersion();
  }
  const std::string name = texture.empty() ? "White" : texture.name;
  if (auto drawn = drawn_.find(name); drawn != drawn_.end()) return drawn->second;
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  GLuint id = 0;
  if (const Pixels* defined = rendering_.definedTexture(name)) {
    id = upload(*defined);
  } else {
    id = load(name);
  }
  // A failed load is stored too, as the placeholder, so the file is not read and reported again at
  // each draw.
  textures_[name] = id;
  return id;
}

GLuint TextureStore::load(const std::string& name) {
  std::string path = dir_ + "/" + name + ".png";
  std::ifstream in(path, std::ios::binary);
  std::string problem;
  Pixels pixels;
  if (!in) {
    problem = "the file is missing or unreadable";
  } else {
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int w = 0, h = 0, channels = 0;
    // stb gives the top row first, while GL takes the first row as the bottom one.
    stbi_set_flip_vertically_on_load(1);
    unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
      problem = std::string("not a readable image (") + stbi_failure_reason() + ")";
    } else {
      pixels.width = w;
      pixels.height = h;
      pixels.rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
      stbi_image_free(data);
    }
  }
  if (!problem.empty()) {
    log::error("texture \"" + name + "\": " + path + ": " + problem + "; drawing a placeholder");
    if (!placeholder_) placeholder_ = upload(textures::checker(64, 8, {1, 0, 1, 1}, {0.1f, 0.1f, 0.1f, 1}));
    return placeholder_;
  }
  return upload(pixels);
}

}  // namespace brio::gl
