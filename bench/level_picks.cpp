/*
 * Loads each level of the build list in a fresh world, records its object count and course length,
 * and answers the pick functions from that table. The first pick pays for all the loading; later
 * ones only scan the cached list. With no match a pick returns an empty string, which callers must
 * check.
 */
#include "level_picks.h"

#include "app/backends.h"
#include "app/register.h"
#include "engine/runtime/engine_world.h"
#include "engine/runtime/frame_loop.h"
#include "engine/settings/open_settings.h"
#include "levels/ride.h"
#include "platform/describe.h"
#include "platform/log.h"
#include "platform/scenes.h"

namespace brio::bench {

namespace {
template <class Better>
std::string best(const std::string& prefix, Better better) {
  const LevelPick* found = nullptr;
  for (const LevelPick& p : builtLevels()) {
    // Searching from position 0 makes this a prefix test. The comparisons passed in are strict, so
    // a tie keeps the earlier level: with counts 300, 500, 500 the second wins.
    if (p.level.rfind(prefix, 0) == 0 && (!found || better(p, *found))) found = &p;
  }
  return found ? found->level : "";
}
}  // namespace

const std::vector<LevelPick>& builtLevels() {
  static const std::vector<LevelPick> picks = [] {
    std::vector<LevelPick> out;
    registerAllTypes(Registry::instance());
    log::Capture quiet;
    for (const std::string& level : levels::levelsOf(levels::buildListOf(BRIO_CONTENT_DIR))) {
      EngineWorld world(makeMemorySettings(), BRIO_CONTENT_DIR);
      BackendProfile profile;
      profile.contentDir = BRIO_CONTENT_DIR;
      Backends backends(world, profile);
      if (!world.scenes().load(level)) continue;  // not built yet, or broken: the level tool says which
      FrameLoop(world).tick(1.0f / 50);  // the switch, as the level tool has it
      const Scene& scene = world.scenes().active();
      // Measured after the tick, since before it the active scene is not yet this level.
      out.push_back({level, scene.objects().size(), levels::survey(scene).length()});
    }
    return out;
  }();
  return picks;
}

std::string largestLevel() {
  return best("", [](const LevelPick& a, const LevelPick& b) { return a.objects > b.objects; });
}

std::string busiestLevelOf(const std::string& area) {
  return best(area, [](const LevelPick& a, const LevelPick& b) { return a.objects > b.objects; });
}

std::string longestLevel() {
  return best("", [](const LevelPick& a, const LevelPick& b) { return a.length > b.length; });
}

}  // namespace brio::bench
