#pragma once
// Small shared routines and random picks. Random numbers come from the caller's world.
#include <functional>
#include <vector>

#include "platform/physics.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace brio {

class BrioHelper {
 public:
  // Waits `time` seconds of scaled game time, then calls `callback` once; run it with
  // startRoutine on the behaviour it belongs to.
  static Routine waitThenCallback(float time, std::function<void()> callback);

  // Picks index 0 .. count-2 (the last element is never picked; with one element, that one).
  static Ref<SceneObject> GetOneFromArray(const std::vector<Ref<SceneObject>>& array,
                                                      Random& random);
  // The same pick over textures ("texture/Name").
  static AssetRef GetOneFromArray(const std::vector<AssetRef>& array, Random& random);
  static Ref<SceneObject> GetOneFromList(const std::vector<Ref<SceneObject>>& list,
                                                     Random& random);
  static void randomizeList(std::vector<Ref<SceneObject>>& list, Random& random);
  // Uniform in the box scaled by its object's local scale; the box's rotation is ignored.
  static Vec3 GetRandomPointInBoxCollider(const BoxCollider& box, Random& random);
};

}  // namespace brio
