/*
 * Keeps position, rotation and scale relative to the parent and works out world values on demand
 * by recursing up the chain, with no cached world pose. World setters convert to local values and
 * go through the local setters, which raise the change counter. The parent pointer and the
 * parent's child list are two sides of one link, so detach and setParent update them together.
 */
#include "platform/transform.h"

#include <algorithm>

#include "engine/scene/lifecycle.h"
#include "platform/scene.h"

namespace brio {

const std::shared_ptr<Anchor>& Transform::anchor() const { return object_.anchor(); }

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  ++changeCount_;
}
void Transform::setLocalRotation(Quat q) {
  localRotation_ = q.normalized();
  ++changeCount_;
}
void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  ++changeCount_;
}

Vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale().scaled(localScale_) : localScale_; }

// Scales first, then rotates, then moves: under an unrotated transform at x = 10 with scale 2,
// local x = 1 lands at 12.
Vec3 Transform::transformPoint(Vec3 local) const { return position() + rotation() * local.scaled(lossyScale()); }

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  Vec3 s = lossyScale();
  Vec3 v = rotation().inverse() * (world - position());
  // An axis scaled to 0 cannot be undone, so it yields 0 instead of a division by zero.
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

void Transform::setPosition(Vec3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

void Transform::setRotation(Quat q) { setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q); }

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
  setPosition(p);
  setRotation(q);
}

// In Self space the delta is turned by the rotation but not scaled.
void Transform::translate(Vec3 delta, Space space) {
  setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(Vec3 euler, Space space) {
  Quat r = Quat::fromEuler(euler);
  if (space == Space::Self) {
    // The order of the factors matters: on the right the turn is about the object's own axes, on
    // the left, as below, about the world's.
    setLocalRotation(localRotation_ * r);
  } else {
    setRotation(r * rotation());
  }
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat r = Quat::angleAxis(degrees, axis);
  // Swings the offset from the point: 180 degrees about y around the origin takes (3, 0, 0) to
  // (-3, 0, 0). The object then turns by the same amount.
  setPosition(point + r * (position() - point));
  setRotation(r * rotation());
}

void Transform::detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
  // Parenting to itself or a descendant would close a loop and the walks up the chain would not
  // end, so such a call is ignored.
  if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
  // The world pose has to be read while the old parent is still linked.
  Vec3 p = position();
  Quat q = rotation();
  Vec3 s = lossyScale();
  detach();
  parent_ = parent;
  if (parent) parent->children_.push_back(this);
  if (keepWorldPose) {
    setPosition(p);
    setRotation(q);
    Vec3 ps = parent ? parent->lossyScale() : Vec3::one();
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    // World scale 6 under a parent of scale 2 gives local 3; where the parent's scale is 0, the
    // world value is taken as it is.
    setLocalScale({div(s.x, ps.x), div(s.y, ps.y), div(s.z, ps.z)});
  }
  ++changeCount_;
  // The new chain of parents may switch the object on or off.
  Lifecycle::refreshTree(object_);
}

size_t Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// A transform counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->object().destroyed() || child->object().name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // Siblings may share a name: for "arm/hand", an "arm" without a "hand" is passed over and the
    // next "arm" is tried.
    if (Transform* found = child->find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace brio
