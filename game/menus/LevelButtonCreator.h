#pragma once
// Makes an area panel's numbered level buttons from one authored button named a prefix, "_"
// and its number: clones numbered on from it, under this object.
#include <cstdint>
#include <string>

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace brio {

class LevelButtonCreator : public Behaviour {
 public:
  Ref<SceneObject> FirstButton;
  int32_t startingNumber = 0;
  int32_t ObjToCreateCount = 20;
  bool DoOnce = false;
  // The scene has no layout groups: clones are laid out in rows of `columns` buttons, `spacing`
  // canvas units apart, from the first button's place. 0 columns: all in one row.
  int32_t columns = 0;
  Vec2 spacing{0, 0};

  static void describe(Describe<LevelButtonCreator>& d);

 protected:
  void onStart() override;
};

}  // namespace brio
