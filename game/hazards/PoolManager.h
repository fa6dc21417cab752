#pragma once
// A pool of copies of one template, kept under this object and handed out in turn.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace brio {

class PoolManager : public Behaviour {
 public:
  int32_t NoOfObjectsToBeCreated = 30;
  std::vector<Ref<SceneObject>> AllObjects;
  Ref<SceneObject> Prefab;
  std::string NameToAppend;

  // The next object, renamed and active; null (logged) when there is nothing to hand out.
  SceneObject* GetBulletObject();

  static void describe(Describe<PoolManager>& d);

 private:
  int32_t SlectedIndex = 0;
  int32_t currentObjectGenerattionCount = 0;
  Ref<SceneObject> selected;
};

}  // namespace brio
