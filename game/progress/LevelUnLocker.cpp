/*
 * Draws one area level button from the saved progress. Activation schedules ShowStars, which takes
 * the level's name and number from the object's own name, decides whether the level is open, and
 * sets the lock, touches, practice button, target time and stars to match. It also keeps the
 * reason for a lock, which TellLocked shows on demand, so ShowStars has to have run first. Nothing
 * here writes to the store; the keys it reads are the ones LevelStars::recordAreaResult fills.
 */
#include "progress/LevelUnLocker.h"

#include <algorithm>

#include "core/PracticeRun.h"
#include "core/Show.h"
#include "core/LevelName.h"
#include "platform/log.h"
#include "platform/scenes.h"
#include "platform/text.h"
#include "platform/world.h"
#include "core/SaveKeys.h"
#include "progress/LevelStars.h"
#include "progress/LevelTargets.h"

namespace brio {

// Level 5 is open once the mark of level 4 is non-zero, however many stars it holds. Only the
// number counts, not the prefix of the name.
bool areaLevelOpen(const Settings& settings, int32_t n) {
  // The first level of an area is open from the start: nothing ever completes a level 0.
  return n <= 1 || SaveKeys::Level_(n - 1).read(settings) != 0;
}

// Scheduled on each activation, so a result saved in the meantime shows when the button comes
// back.
void LevelUnLocker::onActivate() { invoke("ShowStars", 0.2f); }

void LevelUnLocker::ShowStars() {
  const std::string name = object().name();
  std::string prefix;
  int32_t n = 0;
  if (!parseLevelName(name, prefix, n)) {
    log::error("LevelUnLocker: level button \"" + name + "\" is not named a prefix, \"_\" and a number; left as authored");
    return;
  }
  write(levelCount, text::fromInt(n));
  if (levelCount) levelCount->catchesTouches = false;
  if (buttonImage) buttonImage->object().setName(name);
  const Settings& store = world().settings();
  const bool built = world().scenes().isWritten(name);
  show(notBuilt, !built);
  const bool open = built && areaLevelOpen(store, n);
  // The missing scene is tested first, so such a level gives that reason even when the level
  // before it is finished. An empty reason stands for an open level and keeps TellLocked silent.
  lockReason_ = open ? "" : !built ? "This level is still to come" : "Finish level " + text::fromInt(n - 1) + " to open";
  show(lockButton, !open);
  if (buttonImage) buttonImage->catchesTouches = open;
  if (practiceButton) {
    practiceButton->object().setName(PracticeRun::buttonFor(name));
    practiceButton->object().setActive(open);
  }
  awardedStars = SaveKeys::levelStars(name).read(store);
  const LevelTargets* table = object().scene().findObjectOfType<LevelTargets>();
  const std::optional<std::array<float, 3>> times = table ? table->of(name) : std::nullopt;
  // Under a lock the time would only show through it.
  const bool lockShown = !open && awardedStars == 0;
  write(targets, times && !lockShown ? LevelStars::tileTarget((*times)[0], (*times)[1], (*times)[2], awardedStars)
                                     : std::string());
  // All are turned off first, since the button may still show stars from an earlier call.
  for (const Ref<SceneObject>& s : Stars) show(s, false);
  if (awardedStars == 0) return;
  // A level with stars is drawn without its lock, which is why lockShown above also asks for zero
  // stars.
  show(lockButton, false);
  // Limited to the star objects the scene supplies: 3 stars with a list of two light both and read
  // no further.
  const auto shown = static_cast<size_t>(std::clamp<int32_t>(awardedStars, 0, static_cast<int32_t>(Stars.size())));
  for (size_t i = 0; i < shown; ++i) show(Stars[i], true);
}

void LevelUnLocker::TellLocked() {
  if (!lockNote || lockReason_.empty()) return;
  lockNote->text = lockReason_;
  // Shown again, its timer starts again.
  lockNote->transform().parent()->object().setActive(false);
  lockNote->transform().parent()->object().setActive(true);
}

void LevelUnLocker::describe(Describe<LevelUnLocker>& d) {
  d.field("lockButton", &LevelUnLocker::lockButton)
      .field("levelCount", &LevelUnLocker::levelCount)
      .field("buttonImage", &LevelUnLocker::buttonImage)
      .field("Stars", &LevelUnLocker::Stars)
      .field("awardedStars", &LevelUnLocker::awardedStars)
      .field("notBuilt", &LevelUnLocker::notBuilt)
      .field("practiceButton", &LevelUnLocker::practiceButton)
      .field("targets", &LevelUnLocker::targets)
      .field("lockNote", &LevelUnLocker::lockNote)
      .method("ShowStars", &LevelUnLocker::ShowStars)
      .method("TellLocked", &LevelUnLocker::TellLocked);
}

}  // namespace brio
