/*
 * Keeps one scene active and replaces it only at a set moment. A direct load reads its scene at
 * once and parks it in pending_; an asynchronous one waits in async_ and is read during a later
 * update(). Both meet in update(), which hands the parked scene to activate(), so code that asks
 * for a load goes on running in the old scene until then. A scene that fails with DataError is
 * logged and the active one stays.
 */
#include "platform/scenes.h"

#include <filesystem>
#include <utility>

#include "engine/data/json_node.h"
#include "engine/data/scene_file.h"
#include "engine/level/level_scene.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/text.h"
#include "platform/world.h"

namespace brio {

namespace {
// Frames an asynchronous load spends before its scene is ready (a visible progress).
constexpr int kAsyncFrames = 3;

// One bad entry rejects the whole list: the result is then empty, and later loads by index or name
// are refused. Names must be plain because read() builds file paths from them.
std::vector<std::string> readBuildList(const std::string& contentDir) {
  std::string path = contentDir + "/build.json";
  try {
    auto doc = readJsonFile(path);
    auto scenes = doc->find("scenes");
    if (scenes == doc->end() || !scenes->is_array()) throw DataError(path + ": needs a \"scenes\" array");
    std::vector<std::string> names;
    for (size_t i = 0; i < scenes->size(); ++i) {
      const auto& s = (*scenes)[i];
      if (!s.is_string() || !isPlainName(s.get<std::string>())) {
        throw DataError(path + ": scenes[" + std::to_string(i) +
                        "]: every scene is a plain name (letters, digits, '_', '-', '.')");
      }
      names.push_back(s.get<std::string>());
    }
    return names;
  } catch (const DataError& e) {
    log::error(std::string("build list: ") + e.what());
    return {};
  }
}

}  // namespace

// buildList_ is read through the member, since the parameter has already been moved from;
// contentDir_ must therefore stay declared before buildList_. The nameless scene with index -1
// keeps active_ from being null before the first load.
Scenes::Scenes(World& world, std::string contentDir)
    : world_(world),
      contentDir_(std::move(contentDir)),
      buildList_(readBuildList(contentDir_)),
      active_(std::make_unique<Scene>(world, "", -1)) {
  active_->start();
}

Scenes::~Scenes() = default;

int Scenes::buildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < buildList_.size(); ++i) {
    if (buildList_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

bool Scenes::isWritten(std::string_view name) const {
  if (buildIndexOf(name) < 0) return false;
  const std::string n(name);
  // With an error code: a symlink loop or an unreadable folder is "not there", never a throw.
  std::error_code ec;
  return std::filesystem::exists(contentDir_ + "/scenes/" + n + ".json", ec) ||
         std::filesystem::exists(contentDir_ + "/levels/" + n + ".level", ec);
}

const std::string& Scenes::activeName() const { return active_->name(); }
int Scenes::activeIndex() const { return active_->buildIndex(); }

std::unique_ptr<Scene> Scenes::read(int index) {
  const std::string& name = buildList_[static_cast<size_t>(index)];
  auto scene = std::make_unique<Scene>(world_, name, index);
  try {
    // A level may be written as a description instead, expanded here.
    const std::string file = contentDir_ + "/scenes/" + name + ".json";
    const std::string description = contentDir_ + "/levels/" + name + ".level";
    // Whatever stands at a name (a symlink loop included) is there, for its reader to refuse.
    std::error_code ec;
    auto there = [&ec](const std::string& path) { return std::filesystem::exists(std::filesystem::symlink_status(path, ec)); };
    if (!there(file) && there(description)) {
      level::readLevelFile(description, *scene, world_.templates(), level::limitsFrom(contentDir_ + "/templates"));
    } else {
      readObjectsFile(file, *scene, world_.templates());
    }
  } catch (const DataError& e) {
    log::error(std::string("scene \"") + name + "\" not loaded: " + e.what());
    return nullptr;
  }
  return scene;
}

bool Scenes::load(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    log::error("scene index " + std::to_string(buildIndex) + " is not in the build list");
    return false;
  }
  // Read before pending_ is touched, so a failed load leaves an earlier parked scene in place. A
  // second successful load before update() replaces the first.
  auto scene = read(buildIndex);
  if (!scene) return false;
  pending_ = std::move(scene);
  return true;
}

bool Scenes::load(std::string_view name) {
  int index = buildIndexOf(name);
  if (index < 0) {
    log::error("scene \"" + text::printable(name) + "\" is not in the build list");
    return false;
  }
  return load(index);
}

AsyncLoad Scenes::loadAsync(int buildIndex) {
  auto state = std::make_shared<AsyncLoadState>();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    log::error("scene index " + std::to_string(buildIndex) + " is not in the build list");
    // The handle comes back already done, so a routine waiting on it does not hang.
    state->failed = state->isDone = true;
    return state;
  }
  state->sceneName = buildList_[static_cast<size_t>(buildIndex)];
  async_.push_back({state, buildIndex, 0, nullptr});
  return state;
}

AsyncLoad Scenes::loadAsync(std::string_view name) {
  int index = buildIndexOf(name);
  if (index < 0) {
    log::error("scene \"" + text::printable(name) + "\" is not in the build list");
    auto state = std::make_shared<AsyncLoadState>();
    state->failed = state->isDone = true;
    return state;
  }
  return loadAsync(index);
}

void Scenes::update() {
  for (size_t i = 0; i < async_.size();) {
    AsyncRequest& r = async_[i];
    ++r.frames;
    if (!r.scene && r.frames >= kAsyncFrames) {
      r.scene = read(r.buildIndex);
      if (!r.scene) {
        r.state->failed = r.state->isDone = true;
        // The next request slides into slot i, so i stays put; r must not be used after this.
        async_.erase(async_.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
    }
    // With kAsyncFrames at 3, successive updates give 0.3 and 0.6, then the third reads the scene
    // and gives 0.9. It stays there until activation is allowed and pending_ is free.
    r.state->progress = r.scene ? 0.9f : 0.9f * static_cast<float>(r.frames) / kAsyncFrames;
    // pending_ holds one scene, so at most one request is handed over per update, and a direct
    // load made earlier goes first.
    if (r.scene && r.state->allowSceneActivation && !pending_) {
      pending_ = std::move(r.scene);
      r.state->progress = 1.0f;
      r.state->isDone = true;
      async_.erase(async_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
  // The move empties pending_ before any hook runs, so a load requested by a starting scene is
  // kept for the next update.
  if (pending_) activate(std::move(pending_));
}

void Scenes::activate(std::unique_ptr<Scene> scene) {
  // The old scene's objects are retired before the new one's hooks run; while they are, the
  // new scene already counts as the active one.
  std::unique_ptr<Scene> old = std::exchange(active_, std::move(scene));
  old.reset();
  world_.time().markSceneStart();
  const Time& t = world_.time();
  // Taken before start(), so the random state recorded is the one the new scene's hooks begin
  // with.
  activeStart_ = {t.time(), t.stepTime(), t.realTime(), world_.random().state()};
  log::info("scene \"" + active_->name() + "\" loaded");
  active_->start();
}

void Scenes::unloadActive() {
  std::unique_ptr<Scene> old = std::exchange(active_, std::make_unique<Scene>(world_, "", -1));
  old.reset();
  active_->start();
}

}  // namespace brio
