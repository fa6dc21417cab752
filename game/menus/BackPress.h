#pragma once
// A stand-alone quit panel: the back key opens it and yes() quits.
#include "platform/scene.h"

namespace brio {

class BackPress : public Behaviour {
 public:
  Ref<SceneObject> backpanel;

  void yes();

  static void describe(Describe<BackPress>& d);

 protected:
  void onFrame() override;
};

}  // namespace brio
