/*
 * Stores material properties by name, along with the state shared by renderers: defined textures,
 * global floats, the sky material, screenshot requests and GUI labels. Nothing is drawn here;
 * calls only fill maps and lists. Reading a name that was not set gives a zero or default value
 * and adds no entry.
 */
#include "platform/rendering.h"

#include <filesystem>

#include "platform/log.h"
#include "platform/text.h"

namespace brio {

void Material::setFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }

float Material::getFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

// Tells a float stored as 0 from one that is missing, since getFloat returns 0 for both.
bool Material::hasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }

void Material::setColor(std::string_view name, Color value) { colors_[std::string(name)] = value; }

Color Material::getColor(std::string_view name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Color() : it->second;
}

void Material::setTexture(std::string_view name, AssetRef texture) { textures_[std::string(name)] = std::move(texture); }

AssetRef Material::getTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? AssetRef() : it->second;
}

Rendering::Rendering() {
  skybox_.shader = "Sky";
  skybox_.setColor("_Tint", {0.36f, 0.58f, 0.86f, 1});
  defineTexture("White", textures::solid({1, 1, 1, 1}));
  defineTexture("Checker", textures::checker(64, 8, {0.9f, 0.9f, 0.9f, 1}, {0.55f, 0.55f, 0.55f, 1}));
}

void Rendering::defineTexture(std::string name, Pixels pixels) {
  textures_[std::move(name)] = std::move(pixels);
  // The version rises on each definition, even with identical pixels, so a cached copy can be
  // recognised as out of date.
  ++textureVersion_;
}

// A texture defined at run time hides a built-in one of the same name.
const Pixels* Rendering::definedTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? textures::builtIn(name) : &it->second;
}

void Rendering::setGlobalFloat(std::string_view name, float value) { globals_[std::string(name)] = value; }

float Rendering::globalFloat(std::string_view name) const {
  auto it = globals_.find(name);
  return it == globals_.end() ? 0.0f : it->second;
}

void Rendering::captureScreenshot(std::string path, int superSize) {
  // A relative path names a file inside the data directory; ".." would climb out of it.
  const std::filesystem::path file(path);
  // Whole path parts are compared, so "a..b.png" passes, while a relative "shots/../x.png" is
  // refused even though it would end up inside.
  for (const auto& part : file) {
    if (file.is_relative() && part == "..") {
      log::error("screenshot \"" + text::printable(path) + "\" refused: it leads out of the data directory");
      return;
    }
  }
  captures_.push_back({std::move(path), superSize < 1 ? 1 : superSize});
}

void Rendering::label(Rect rect, std::string text) { label(rect, std::move(text), skin.label); }

void Rendering::label(Rect rect, std::string text, const GuiStyle& style) {
  labels_.push_back({rect, std::move(text), style});
}

}  // namespace brio
