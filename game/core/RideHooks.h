#pragma once
// What the bike and the adverts ask of the folders above them. riding/ and ads/ sit below hud/
// and replay/, so they call up through these interfaces and never include those folders; each
// owner fills its slot when it is created. An empty slot means the owner is not in the scene,
// and the call is skipped.
#include "platform/ref.h"

namespace brio {

class SceneObject;

// The level's HUD (hud/INGameUI).
class RunHud {
 public:
  static inline Ref<RunHud> current;
  // The revive offer in place of the riding controls.
  virtual void offerRevive() = 0;
  // The revive video was watched: the bike goes on from its checkpoint.
  virtual void revive() = 0;
  // The gift video was declined or failed.
  virtual void giftsnothanks() = 0;

 protected:
  ~RunHud() = default;
};

// The practice run (replay/PracticeMode): a crash offers the rewind instead of a revive.
class PracticeCrash {
 public:
  static inline Ref<PracticeCrash> current;
  virtual void crashed() = 0;

 protected:
  ~PracticeCrash() = default;
};

// The crash replay (replay/CrashReplay): plays the last seconds of the run before the revive
// offer; false when it does not play (the bike then offers at once).
class CrashReplayer {
 public:
  static inline Ref<CrashReplayer> current;
  virtual bool replayCrashOf(SceneObject& bike) = 0;
  // While it plays the world holds still, and a pause in it resumes into it.
  virtual bool playing() const = 0;

 protected:
  ~CrashReplayer() = default;
};

}  // namespace brio
