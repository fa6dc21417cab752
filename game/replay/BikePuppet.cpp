/*
 * Builds a display copy of a bike and moves it from recorded poses. The constructor copies the
 * meshes into a flat list of pieces and ties each to a driver, the nearest recorded part or
 * ragdoll body above it, keeping the piece's pose relative to that driver. show() then takes each
 * driver's recorded pose, applies the kept relative pose and sets the result in world space.
 * Drivers are plain indices, so their order here has to agree with the order in the record.
 */
#include "replay/BikePuppet.h"

#include "hud/INGameUI.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "riding/bikeController.h"

namespace brio {

namespace {
PartPose worldPose(const Transform& t) { return {t.position(), t.rotation()}; }

// Expresses a piece in its driver's frame; compose() reverses it. With no rotation, a driver at
// (1,0,0) and a piece at (3,1,0) give (2,1,0), which compose() adds to the driver's later
// position.
PartPose relativeTo(const PartPose& driver, const PartPose& piece) {
  const Quat back = driver.rotation.inverse();
  return {back * (piece.position - driver.position), back * piece.rotation};
}

PartPose compose(const PartPose& driver, const PartPose& relative) {
  return {driver.position + driver.rotation * relative.position, (driver.rotation * relative.rotation).normalized()};
}

// The ancestor itself counts as within; an empty ancestor gives false.
bool within(const Transform* t, const Ref<SceneObject>& ancestor) {
  for (; t && ancestor; t = t->parent()) {
    if (&t->object() == ancestor.get()) return true;
  }
  return false;
}
}  // namespace

BikePuppet::BikePuppet(Scene& scene, const SceneObject& bike, const std::string& name, const Look& look)
    : offset_(look.offset) {
  SceneObject& root = scene.create(name);
  root_ = Ref<SceneObject>(&root);
  // Built inactive, so the copies make their materials from the fields once all are set.
  root.setActive(false);
  const bikeController* rider = bike.get<bikeController>();
  // Each slot starts as the bike's own transform, so a wheel or suspension the bike lacks falls
  // back to the body instead of a null pointer.
  std::vector<const Transform*> drivers(RunRecord::kPartCount, &bike.transform());
  std::vector<const Transform*> ragdoll;
  if (rider) {
    for (size_t w = 0; w < 2 && w < rider->WheelMesh.size(); ++w) {
      if (rider->WheelMesh[w]) drivers[RunRecord::kFrontWheel + w] = rider->WheelMesh[w].get();
    }
    if (rider->FrontSuspensionTrans) drivers[RunRecord::kFork] = rider->FrontSuspensionTrans.get();
    if (rider->RearSuspensionTrans) drivers[RunRecord::kSwingArm] = rider->RearSuspensionTrans.get();
    if (rider->RagdollObject) {
      for (RigidBody* part : rider->RagdollObject->getAllInChildren<RigidBody>(true)) ragdoll.push_back(&part->transform());
    }
  }
  // Climbs from the object towards the root and stops at the first driver met, so a mesh under a
  // wheel follows the wheel and not the body.
  auto place = [&](const Transform& t, Piece& piece) {
    for (const Transform* up = &t; up; up = up->parent()) {
      for (size_t j = 0; j < ragdoll.size(); ++j) {
        if (ragdoll[j] == up) {
          piece.ragdoll = true;
          piece.driver = j;
          piece.relative = relativeTo(worldPose(*up), worldPose(t));
          return;
        }
      }
      // Testing before the decrement lets the unsigned index reach 0 without wrapping inside the
      // loop. Where several slots hold the same transform, the highest index wins.
      for (size_t k = RunRecord::kPartCount; k-- > 0;) {
        if (drivers[k] == up) {
          piece.driver = k;
          piece.relative = relativeTo(worldPose(*up), worldPose(t));
          return;
        }
      }
    }
  };
  size_t riderMeshes = 0;
  bike.visit(true, [&](SceneObject& o) {
    const MeshRenderer* from = o.get<MeshRenderer>();
    if (!from || !from->mesh()) return;
    SceneObject& copy = scene.create(o.name());
    copy.transform().setParent(&root.transform(), false);
    // The copies hang directly under the root, so the scale gathered from the source's parents has
    // to go into the local scale.
    copy.transform().setLocalScale(o.transform().lossyScale());
    auto* mesh = copy.add<MeshRenderer>();
    mesh->primitive = from->primitive;
    mesh->size = from->size;
    mesh->segments = from->segments;
    mesh->paths = from->paths;
    mesh->profile = from->profile;
    mesh->sweep = from->sweep;
    // The authored fields: a template's materials are only made when a copy of it is created.
    const SharedMaterial* shared = from->sharedMaterial.get();
    mesh->shader = shared ? shared->shader : from->shader;
    const Color c = shared ? shared->color : from->color;
    const float k = look.washAmount;
    // Moves each colour channel washAmount of the way to the wash: 0.2 towards 1 at 0.5 gives 0.6.
    // Opacity is scaled, not washed.
    mesh->color = {c.r + (look.wash.r - c.r) * k, c.g + (look.wash.g - c.g) * k, c.b + (look.wash.b - c.b) * k, c.a * look.alpha};
    mesh->texture = shared ? shared->texture : from->texture;
    mesh->tiling = from->tiling;
    Piece piece;
    piece.object = Ref<SceneObject>(&copy);
    if (rider && within(&o.transform(), rider->RagdollObject)) piece.shown = Shown::Thrown;
    if (rider && within(&o.transform(), rider->PlayerObject)) {
      piece.shown = Shown::Riding;
      // Counted in visiting order, which must match the order of the recorded rider poses, or a
      // pose lands on the wrong mesh.
      piece.riderIndex = riderMeshes++;
    }
    place(o.transform(), piece);
    pieces_.push_back(piece);
    ++meshes_;
  });
  if (rider && rider->camTarget) {
    SceneObject& target = scene.create("CamTarget");
    target.transform().setParent(&root.transform(), false);
    camTarget_ = Ref<SceneObject>(&target);
    Piece piece;
    piece.object = camTarget_;
    place(*rider->camTarget, piece);
    pieces_.push_back(piece);
  }
  root.setActive(true);
}

// Falls back to the live bike when the HUD, the index or the list entry is missing, and gives null
// when there is no live bike either.
const SceneObject* BikePuppet::bikeFor(int32_t index) {
  const INGameUI* hud = INGameUI::Static.get();
  const auto i = static_cast<size_t>(index);
  if (hud && index >= 0 && i < hud->Playersprefab.size() && hud->Playersprefab[i]) return hud->Playersprefab[i].get();
  return bikeController::instance ? &bikeController::instance->object() : nullptr;
}

void BikePuppet::setVisible(bool visible) {
  if (root_ && root_->activeSelf() != visible) root_->setActive(visible);
}

void BikePuppet::show(const RunPose& pose) {
  const bool thrown = !pose.ragdoll.empty();
  for (Piece& p : pieces_) {
    if (!p.object) continue;
    // Thrown pieces are drawn only when the pose has a ragdoll, riding pieces only when it has
    // none.
    const bool drawn = p.shown == Shown::Always || (p.shown == Shown::Thrown) == thrown;
    const std::vector<PartPose>& drivers = p.ragdoll ? pose.ragdoll : pose.parts;
    // A pose with fewer drivers than this piece needs hides the piece instead of reading past the
    // end.
    const bool posed = drawn && p.driver < drivers.size();
    if (p.object->activeSelf() != posed) p.object->setActive(posed);
    if (!posed) continue;
    // A recorded rider is posed as its animation had it; otherwise it sits as it was made.
    const bool animated = p.shown == Shown::Riding && p.riderIndex < pose.rider.size() && !pose.parts.empty();
    const PartPose at = animated ? compose(pose.parts[RunRecord::kBody], pose.rider[p.riderIndex])
                                 : compose(drivers[p.driver], p.relative);
    p.object->transform().setPositionAndRotation(at.position + offset_, at.rotation);
  }
}

}  // namespace brio
