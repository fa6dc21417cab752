#pragma once
// Our own sounds, by name: each is a recipe that the synthesiser renders. Rendering is
// deterministic, so one rendering per process serves every world.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/describe.h"

namespace brio::audio {

constexpr int kSampleRate = 44100;
// The kind of an {"asset": "audio/NAME"} reference.
constexpr const char* kAssetKind = "audio";

struct Recipe {
  std::string name;
  size_t frames = 0;   // exact length at kSampleRate
  bool loops = false;  // rendered so that its end runs on into its start without a seam
  std::function<std::vector<float>()> render;  // `frames` samples within [-1, 1]
  double seconds() const { return static_cast<double>(frames) / kSampleRate; }
};

// Mono 16-bit samples at kSampleRate.
using Pcm = std::vector<int16_t>;

class SoundBank {
 public:
  // The bank of the game's sounds, shared by the process.
  static SoundBank& shared();

  explicit SoundBank(std::vector<Recipe> recipes);

  // Null when no sound has this name.
  const Recipe* find(std::string_view name) const;
  // Null also for a reference of another kind than audio.
  const Recipe* find(const AssetRef& clip) const;
  const std::vector<Recipe>& recipes() const { return recipes_; }
  // Renders the sound the first time and keeps it.
  const Pcm& samples(const Recipe& recipe);

 private:
  std::vector<Recipe> recipes_;
  std::vector<Pcm> rendered_;  // by recipe index; empty until rendered
};

// The recipes of the game: one-shots, the engine loop and the music.
std::vector<Recipe> effectRecipes();
std::vector<Recipe> musicRecipes();

}  // namespace brio::audio
