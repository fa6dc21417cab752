#pragma once
// Copies a pose from one set of bones onto another, so the ragdoll starts from the rider's pose:
// when it first starts and again at each respawn.
#include <vector>

#include "core/Brio.h"

namespace brio {

class RagDollDataCopier : public Brio {
 public:
  struct JointData {
    Ref<Transform> Target;    // the animated rider's bone
    Ref<Transform> ReTarget;  // the ragdoll's bone that takes its pose
    static void describe(Describe<JointData>& d);
  };

  std::vector<Ref<Transform>> bodyTransform;
  std::vector<JointData> bodyParts;

  void OnPlayerRespawn(const Sender& obj, const EventArgs& args);
  void SetToPose();
  void GrabData() {}

  static void describe(Describe<RagDollDataCopier>& d);

 protected:
  void onStart() override;
  void onActivate() override;
  void onDeactivate() override;
};

}  // namespace brio
