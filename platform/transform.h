#pragma once
// The pose of one scene object: local position, rotation and scale relative to its parent, and
// the ordered list of its children. Every scene object has exactly one.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/ref.h"

namespace brio {

class SceneObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(SceneObject& owner) : object_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return object_; }
  // Shares its object's anchor, so a Ref<Transform> dies with the object.
  const std::shared_ptr<Anchor>& anchor() const;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEuler() const { return localRotation_.euler(); }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat q);
  void setLocalScale(Vec3 s);
  void setLocalEuler(Vec3 e) { setLocalRotation(Quat::fromEuler(e)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 euler() const { return rotation().euler(); }
  // Product of the local scales up the hierarchy (exact without rotated non-uniform parents).
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  void setEuler(Vec3 e) { setRotation(Quat::fromEuler(e)); }
  void setPositionAndRotation(Vec3 p, Quat q);

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  Vec3 right() const { return rotation() * Vec3::right(); }

  void translate(Vec3 delta, Space space = Space::Self);
  // Rotates by Euler angles (Z, X, Y order) in own or world axes.
  void rotate(Vec3 euler, Space space = Space::Self);
  void rotateAround(Vec3 point, Vec3 axis, float degrees);

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

  Transform* parent() const { return parent_; }
  // Re-parents (null: to the scene root); keepWorldPose keeps the world position and rotation.
  void setParent(Transform* parent, bool keepWorldPose = true);
  size_t childCount() const { return children_.size(); }
  Transform& child(size_t index) const { return *children_[index]; }
  const std::vector<Transform*>& children() const { return children_; }
  size_t siblingIndex() const;
  bool isChildOf(const Transform& ancestor) const;
  Transform& root();

  // A direct child by name, or a path of names separated by '/'; null when absent.
  Transform* find(std::string_view path) const;

  // Bumped on every pose change of this transform (not of its parents); lets backends notice
  // that game code moved an object.
  uint64_t changeCount() const { return changeCount_; }

 private:
  friend class SceneObject;
  friend class Scene;
  void detach();

  SceneObject& object_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::one();
  uint64_t changeCount_ = 0;
};

}  // namespace brio
