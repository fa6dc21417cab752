/*
 * Forwards a component's queries to its object and passes changes of its enabled flag to
 * Lifecycle.
 */
#include "engine/scene/lifecycle.h"
#include "platform/scene.h"
#include "platform/world.h"

namespace brio {

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
const std::string& Component::name() const { return object_->name(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an object there is nothing to refresh yet; attach does it later.
  if (object_) Lifecycle::refresh(*this);
}

}  // namespace brio
