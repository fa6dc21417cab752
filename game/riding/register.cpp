/*
 * Ties the component classes of the ride to the strings that data files use for them. Each string
 * is spelled like its class but is independent of it, so after a class is renamed, existing data
 * still loads only if the old string stays.
 */
#include "riding/register.h"
#include "riding/BikeEffects.h"
#include "riding/CameraController.h"
#include "riding/CameraShake.h"
#include "riding/CurveController.h"
#include "riding/FinishCelebration.h"
#include "riding/GameManager.h"
#include "riding/InputController.h"
#include "riding/JoystickController.h"
#include "riding/RagDollDataCopier.h"
#include "riding/RagDollEnabler.h"
#include "riding/SmoothFollow.h"
#include "riding/Tutorial.h"
#include "riding/TutorialOverlay.h"
#include "riding/bikeController.h"

namespace brio {

// The template argument needs the complete class, so a new type takes an include above as well as
// a line here.
void registerRidingTypes(Registry& r) {
  r.add<GameManager>("GameManager");
  r.add<bikeController>("bikeController");
  r.add<Tutorial>("Tutorial");
  r.add<TutorialOverlay>("TutorialOverlay");
  r.add<InputController>("InputController");
  r.add<JoystickController>("JoystickController");
  r.add<CameraController>("CameraController");
  r.add<CameraShake>("CameraShake");
  r.add<SmoothFollow>("SmoothFollow");
  r.add<CurveController>("CurveController");
  r.add<RagDollDataCopier>("RagDollDataCopier");
  r.add<RagDollEnabler>("RagDollEnabler");
  r.add<BikeEffects>("BikeEffects");
  r.add<FinishCelebration>("FinishCelebration");
}

}  // namespace brio
