#pragma once
// A bike that only shows: copies of the meshes of a bike (a template or a live one) under an
// object of their own, with no body, collider or behaviour, put where a recorded pose says. The
// ghost and the replay viewer draw runs with it; it cannot touch anything.
#include <string>
#include <vector>

#include "platform/scene.h"
#include "replay/RunRecord.h"

namespace brio {

class BikePuppet {
 public:
  struct Look {
    float alpha = 1;     // scales the meshes' opacity
    Color wash;          // blended into every colour by `washAmount`
    float washAmount = 0;
    Vec3 offset;         // moves the whole puppet (the ghost's plane)
  };
  BikePuppet(Scene& scene, const SceneObject& bike, const std::string& name, const Look& look);
  BikePuppet(const BikePuppet&) = delete;
  BikePuppet& operator=(const BikePuppet&) = delete;

  // The bike template of this "PlayerIndex" from the HUD's list, else the bike of the level.
  static const SceneObject* bikeFor(int32_t index);

  void show(const RunPose& pose);
  void setVisible(bool visible);
  bool visible() const { return root_ && root_->activeSelf(); }
  SceneObject* root() const { return root_.get(); }
  // Where the follow camera looks, posed with the rest.
  Transform* camTarget() const { return camTarget_ ? &camTarget_->transform() : nullptr; }
  size_t meshCount() const { return meshes_; }

 private:
  enum class Shown { Always, Riding, Thrown };
  struct Piece {
    Ref<SceneObject> object;
    bool ragdoll = false;  // driven by a ragdoll body rather than a recorded part
    size_t driver = 0;
    PartPose relative;
    Shown shown = Shown::Always;
    size_t riderIndex = 0;  // its place among the recorded rider's meshes
  };

  Ref<SceneObject> root_;
  Ref<SceneObject> camTarget_;
  std::vector<Piece> pieces_;
  Vec3 offset_;
  size_t meshes_ = 0;
};

}  // namespace brio
