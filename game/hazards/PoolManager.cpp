/*
 * Creates a copy of Prefab on each request until the pool is full, then hands the stored copies
 * out again in a circle. Nothing is returned to the pool: an object simply comes round again once
 * the others have had their turn.
 */
#include "hazards/PoolManager.h"

#include "platform/log.h"

namespace brio {

void PoolManager::describe(Describe<PoolManager>& d) {
  d.field("NoOfObjectsToBeCreated", &PoolManager::NoOfObjectsToBeCreated)
      .field("AllObjects", &PoolManager::AllObjects)
      .field("Prefab", &PoolManager::Prefab)
      .field("NameToAppend", &PoolManager::NameToAppend);
}

// If AllObjects starts empty and the count is 30, the first 29 calls create copies and the
// thirtieth returns the first one again.
SceneObject* PoolManager::GetBulletObject() {
  // One fewer copy than the count is ever made.
  if (currentObjectGenerattionCount < NoOfObjectsToBeCreated - 1) {
    if (!Prefab) {
      log::error("PoolManager on " + object().name() + ": no Prefab is set; nothing to hand out");
      return nullptr;
    }
    SceneObject& copy = object().scene().instantiate(*Prefab, &transform());
    AllObjects.emplace_back(&copy);
    ++currentObjectGenerattionCount;
    selected = Ref<SceneObject>(&copy);
  } else {
    if (AllObjects.empty()) {
      log::error("PoolManager on " + object().name() + ": the pool holds no objects (NoOfObjectsToBeCreated is " +
                 std::to_string(NoOfObjectsToBeCreated) + "); nothing to hand out");
      return nullptr;
    }
    // AllObjects is public and may have shrunk since the last call.
    if (SlectedIndex >= static_cast<int32_t>(AllObjects.size())) SlectedIndex = 0;
    selected = AllObjects[static_cast<size_t>(SlectedIndex)];
    // Advancing before the check means a destroyed entry fails one call, and the next call moves
    // on to its neighbour.
    if (++SlectedIndex >= static_cast<int32_t>(AllObjects.size())) SlectedIndex = 0;
    if (!selected) {
      log::error("PoolManager on " + object().name() + ": a pooled object was destroyed; nothing handed out");
      return nullptr;
    }
  }
  selected->setName(NameToAppend);
  selected->setActive(true);
  return selected.get();
}

}  // namespace brio
