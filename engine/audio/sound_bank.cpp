/*
 * Maps sound names to recipes and recipes to rendered samples, each looked up once and then kept.
 * A name passes through find() to a Recipe, whose address is the key for its Entry. From there
 * samples() renders on the spot, while request() queues the recipe and work() or workSteps()
 * advance the front of the queue. Both ways end in done(), so a rendering begun in slices can be
 * completed at once by samples().
 */
#include "engine/audio/sound_bank.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>

#include "engine/audio/recipe_file.h"
#include "platform/log.h"

namespace brio::audio {

namespace {

// A name becomes a file name, so it may not climb out of the folder or name something odd.
bool isSoundName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

}  // namespace

SoundBank& SoundBank::shared() { return of(BRIO_CONTENT_DIR "/sounds"); }

// Banks are keyed by the folder text as written, so two spellings of one folder give two banks.
SoundBank& SoundBank::of(const std::string& soundsDir) {
  static std::map<std::string, std::unique_ptr<SoundBank>> banks;
  std::unique_ptr<SoundBank>& bank = banks[soundsDir];
  if (!bank) bank = std::make_unique<SoundBank>(soundsDir);
  return *bank;
}

SoundBank::SoundBank(std::string soundsDir) : dir_(std::move(soundsDir)) {}

const Recipe* SoundBank::find(std::string_view name) {
  if (auto known = byName_.find(std::string(name)); known != byName_.end()) return known->second;
  const Recipe* found = nullptr;
  const std::string path = dir_ + "/" + std::string(name) + ".json";
  std::error_code error;
  // A name without a file is no sound, which the caller reports; a file that fails is reported here.
  if (isSoundName(name) && std::filesystem::exists(path, error)) {
    try {
      // A deque's push_back leaves its elements where they are, so the Recipe pointers held in
      // byName_, entries_ and queue_ stay valid as more are read.
      recipes_.push_back(readRecipe(path, std::string(name)));
      found = &recipes_.back();
    } catch (const DataError& e) {
      log::error("audio: sound \"" + std::string(name) + "\" not loaded: " + e.what());
    }
  }
  // Failures are stored too, as null: a bad file is logged once, and a file added after a failed
  // lookup is not noticed.
  byName_[std::string(name)] = found;
  return found;
}

const Recipe* SoundBank::find(const AssetRef& clip) { return clip.kind == kAssetKind ? find(clip.name) : nullptr; }

const std::deque<Recipe>& SoundBank::recipes() {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& file : std::filesystem::directory_iterator(dir_, error)) {
    if (file.path().extension() == ".json") names.push_back(file.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) find(name);
  return recipes_;
}

SoundBank::Entry& SoundBank::entry(const Recipe& recipe) { return entries_[&recipe]; }

void SoundBank::done(Entry& e) {
  e.pcm = e.synthesis->take();
  e.made = true;
  e.synthesis.reset();
}

void SoundBank::finish(Entry& e) {
  while (!e.synthesis->step()) {
  }
  done(e);
}

const Pcm& SoundBank::samples(const Recipe& recipe) {
  Entry& e = entry(recipe);
  if (!e.made || e.handedOver) {
    e.handedOver = false;
    // A queued recipe already has a synthesis, perhaps half done, and goes on from there.
    if (!e.synthesis) e.synthesis = recipe.synthesis();
    finish(e);
    // done() has reset the synthesis, so stepFront() would step a null pointer if the recipe
    // stayed queued.
    queue_.erase(std::remove(queue_.begin(), queue_.end(), &recipe), queue_.end());
  }
  return e.pcm;
}

Pcm SoundBank::take(const Recipe& recipe) {
  samples(recipe);
  Entry& e = entry(recipe);
  e.handedOver = true;
  Pcm out;
  out.swap(e.pcm);
  return out;
}

bool SoundBank::made(const Recipe& recipe) const {
  // Looks up without entry(), which would insert an empty Entry.
  auto it = entries_.find(&recipe);
  return it != entries_.end() && it->second.made;
}

void SoundBank::request(const Recipe& recipe) {
  Entry& e = entry(recipe);
  if (e.made || e.synthesis) return;
  e.synthesis = recipe.synthesis();
  queue_.push_back(&recipe);
}

bool SoundBank::stepFront() {
  if (queue_.empty()) return false;
  Entry& e = entry(*queue_.front());
  if (e.synthesis->step()) {
    done(e);
    queue_.pop_front();
  }
  return true;
}

void SoundBank::work(double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  // The step comes before the clock test, so even a zero budget makes progress.
  while (stepFront() && Clock::now() < end) {
  }
}

void SoundBank::workSteps(int steps) {
  for (int i = 0; i < steps && stepFront(); ++i) {
  }
}

}  // namespace brio::audio
