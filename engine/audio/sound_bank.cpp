#include "engine/audio/sound_bank.h"

#include <algorithm>
#include <cmath>

namespace brio::audio {

SoundBank& SoundBank::shared() {
  static SoundBank bank([] {
    std::vector<Recipe> all = effectRecipes();
    for (Recipe& r : musicRecipes()) all.push_back(std::move(r));
    return all;
  }());
  return bank;
}

SoundBank::SoundBank(std::vector<Recipe> recipes) : recipes_(std::move(recipes)), rendered_(recipes_.size()) {}

const Recipe* SoundBank::find(std::string_view name) const {
  for (const Recipe& r : recipes_) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

const Recipe* SoundBank::find(const AssetRef& clip) const { return clip.kind == kAssetKind ? find(clip.name) : nullptr; }

const Pcm& SoundBank::samples(const Recipe& recipe) {
  Pcm& pcm = rendered_[static_cast<size_t>(&recipe - recipes_.data())];
  if (pcm.empty() && recipe.frames > 0) {
    std::vector<float> samples = recipe.render();
    samples.resize(recipe.frames, 0.0f);
    pcm.resize(recipe.frames);
    for (size_t i = 0; i < recipe.frames; ++i) {
      pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    }
  }
  return pcm;
}

}  // namespace brio::audio
