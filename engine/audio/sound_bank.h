#pragma once
// Our own sounds, by name: each is a recipe file in the content folder's sounds/ (see
// recipe_file.h), read the first time its name is asked for, and rendered by the synthesiser.
// Rendering is deterministic, so one rendering per process serves every world that reads the
// same folder. Songs take long to make, so they are made only when asked for, a slice at a time
// (work()); the short sounds are made at once.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/synthesis.h"
#include "platform/describe.h"

namespace brio::audio {

// The kind of an {"asset": "audio/NAME"} reference.
constexpr const char* kAssetKind = "audio";

struct Recipe {
  enum class Kind { Effect, Engine, Song };
  std::string name;
  Kind kind = Kind::Effect;
  size_t frames = 0;   // exact length at kSampleRate
  bool loops = false;  // rendered so that its end runs on into its start without a seam
  std::string summary;  // one line for listings: "song, A minor, 128 bpm, 16 bars"
  std::function<std::unique_ptr<Synthesis>()> synthesis;
  double seconds() const { return static_cast<double>(frames) / kSampleRate; }
};

class SoundBank {
 public:
  // The bank of the content folder the game was built with.
  static SoundBank& shared();
  // The bank of a folder of recipes (a content folder's sounds/), one per folder for the process.
  static SoundBank& of(const std::string& soundsDir);

  explicit SoundBank(std::string soundsDir);
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // Reads the recipe the first time. Null when there is no such file (the caller says who asked)
  // or the name could be no file's name ("../x"); null after one logged error naming the file
  // and the field when the file is malformed.
  const Recipe* find(std::string_view name);
  // Null also for a reference of another kind than audio.
  const Recipe* find(const AssetRef& clip);
  // Every recipe file of the folder, read, in the order of their names.
  const std::deque<Recipe>& recipes();

  // The rendered sound; makes it now when it is not made yet.
  const Pcm& samples(const Recipe& recipe);
  // The same handed over, for a player that keeps its own copy (OpenAL's buffers): the bank keeps
  // none (it still counts as made), and makes the sound again if its samples are asked for.
  Pcm take(const Recipe& recipe);
  bool made(const Recipe& recipe) const;
  // Queues the recipe to be made by work(); nothing when it is made or queued already.
  void request(const Recipe& recipe);
  // Goes on making what is queued, in the order asked, until about `seconds` have passed (at
  // least one step when anything is queued).
  void work(double seconds);
  // The same for `steps` steps, whatever time they take: for output that follows the game's
  // clock rather than the wall clock.
  void workSteps(int steps);
  bool busy() const { return !queue_.empty(); }

 private:
  // One step of the front of the queue; false when nothing is queued.
  bool stepFront();

  struct Entry {
    Pcm pcm;
    bool made = false;
    bool handedOver = false;  // made, and its samples taken
    std::unique_ptr<Synthesis> synthesis;  // while queued
  };
  Entry& entry(const Recipe& recipe);
  void finish(Entry& e);
  // Keeps the finished sound and ends its synthesis.
  void done(Entry& e);

  std::string dir_;
  std::deque<Recipe> recipes_;
  std::unordered_map<std::string, const Recipe*> byName_;  // null: refused once, logged
  std::unordered_map<const Recipe*, Entry> entries_;
  std::deque<const Recipe*> queue_;
};

}  // namespace brio::audio
