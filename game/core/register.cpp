/*
 * Binds each core behaviour type to the text name by which data files refer to it. The name is a
 * separate string, so renaming a class leaves existing data readable as long as its string here
 * stays the same.
 */
#include "core/register.h"

#include "core/BrioAction.h"
#include "core/BrioButton.h"
#include "core/BrioResolutionManager.h"
#include "core/BrioTimer.h"
#include "core/BrioTweener.h"
#include "core/BrioUIFadeOutNIn.h"
#include "core/ControlHints.h"
#include "core/QualityManager.h"
#include "platform/describe.h"

namespace brio {

void registerCoreTypes(Registry& r) {
  r.add<BrioAction>("BrioAction");
  r.add<BrioButton>("BrioButton");
  r.add<BrioResolutionManager>("BrioResolutionManager");
  r.add<BrioTimer>("BrioTimer");
  r.add<BrioTweener>("BrioTweener");
  r.add<BrioUIFadeOutNIn>("BrioUIFadeOutNIn");
  r.add<ControlHints>("ControlHints");
  r.add<QualityManager>("QualityManager");
}

}  // namespace brio
