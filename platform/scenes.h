#pragma once
// Loading scenes by name or build index. Only names in the build list (content/build.json) are
// loaded; anything else is refused with a logged error and never becomes a file path. A scene
// file is read and checked completely before anything changes: a malformed one fails its load
// with a message naming the file, the object and the field, and the running scene stays.
// A successful load replaces the active scene at the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/random.h"
#include "platform/routine.h"

namespace brio {

class Scene;
class World;

// Progress of an asynchronous load. Progress stops at 0.9 until activation is allowed.
class AsyncLoadState {
 public:
  float progress = 0;
  bool isDone = false;
  bool failed = false;
  bool allowSceneActivation = true;
  std::string sceneName;
};
using AsyncLoad = std::shared_ptr<AsyncLoadState>;

// Resumes a routine once the load is done (or has failed).
inline detail::WaitAwaiter loaded(AsyncLoad load) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Load;
  w.load = std::move(load);
  return {std::move(w)};
}

// The world's clocks and random sequence as the active scene started, before its first hook: a
// replay restores them before it loads that scene again, so the scene runs as it did.
struct SceneStart {
  double gameTime = 0;
  double stepTime = 0;
  double realTime = 0;
  // Where a fresh generator starts: a state of all zeros is one it never leaves.
  Random::State random = Random().state();
};

class Scenes {
 public:
  explicit Scenes(World& world, std::string contentDir);
  ~Scenes();

  const std::vector<std::string>& buildList() const { return buildList_; }
  // -1 when the name is not in the build list.
  int buildIndexOf(std::string_view name) const;
  // True when the scene is in the build list and its scene file or level description exists;
  // the build list may name levels not written yet.
  bool isWritten(std::string_view name) const;

  // False, with a logged error, when the scene is refused or its file is malformed.
  bool load(std::string_view name);
  bool load(int buildIndex);
  // Never null; a refused request comes back done and failed.
  AsyncLoad loadAsync(std::string_view name);
  AsyncLoad loadAsync(int buildIndex);

  // The running scene; an empty one named "" before the first load.
  Scene& active() { return *active_; }
  const std::string& activeName() const;
  int activeIndex() const;
  bool switchPending() const { return pending_ != nullptr; }
  const SceneStart& activeStart() const { return activeStart_; }

  // Frame loop side: advances asynchronous loads and performs a pending switch.
  void update();
  // Destroys the active scene's objects (world shutdown).
  void unloadActive();

 private:
  struct AsyncRequest {
    AsyncLoad state;
    int buildIndex = 0;
    int frames = 0;
    std::unique_ptr<Scene> scene;
  };
  std::unique_ptr<Scene> read(int buildIndex);
  void activate(std::unique_ptr<Scene> scene);

  World& world_;
  std::string contentDir_;
  std::vector<std::string> buildList_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> pending_;
  SceneStart activeStart_;
  std::vector<AsyncRequest> async_;
};

}  // namespace brio
