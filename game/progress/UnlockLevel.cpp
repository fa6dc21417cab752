/*
 * Applies one flag to both the cover and the button, shutting them at creation and setting them
 * again at start, the one time the stored value is read.
 */
#include "progress/UnlockLevel.h"

#include "core/BrioButton.h"
#include "core/Show.h"
#include "platform/world.h"
#include "core/SaveKeys.h"

namespace brio {

void UnlockLevel::setOpen(bool open) {
  show(BlackImage, !open);
  if (BrioButton* b = object().get<BrioButton>()) b->setEnabled(open);
}

void UnlockLevel::onCreate() { setOpen(false); }

void UnlockLevel::onStart() { setOpen(SaveKeys::unlockGate(PreLevelName).read(world().settings()) == 1); }

void UnlockLevel::describe(Describe<UnlockLevel>& d) {
  d.field("BlackImage", &UnlockLevel::BlackImage).field("PreLevelName", &UnlockLevel::PreLevelName);
}

}  // namespace brio
