/*
 * Ties each behaviour class of this folder to the text name it is known by in the registry. The
 * class is the template argument and the name is a separate string, so the two can change
 * independently: renaming a class needs no change to the string, while changing a string breaks
 * data that uses the old one. A new type needs its header included above and a line in the
 * function below.
 */
#include "hazards/register.h"
#include "hazards/AutoMoveAndRotate.h"
#include "hazards/MaterialRandomChanger.h"
#include "hazards/MeterialcolorChange.h"
#include "hazards/ObjectCreatorOnScene.h"
#include "hazards/ObjectRotate.h"
#include "hazards/PoolManager.h"
#include "hazards/RestartLevel.h"
#include "hazards/SetRandomTextureToMaterial.h"
#include "hazards/SkyRotate.h"
#include "hazards/SpawnedCourseEnd.h"
#include "hazards/ThrowBall.h"
#include "hazards/Thrower.h"
#include "hazards/TrignometricMovement.h"
#include "hazards/TrignometricScale.h"
#include "hazards/cullFixer.h"
#include "hazards/lerping.h"
#include "hazards/pingPongRotate.h"
#include "hazards/smoothRandomNoise.h"

namespace brio {

// The names keep the exact spelling of the classes, odd ones such as "MeterialcolorChange"
// included; correcting one here alone would leave existing data pointing at an unknown name.
void registerHazardsTypes(Registry& r) {
  r.add<Thrower>("Thrower");
  r.add<ThrowBall>("ThrowBall");
  r.add<pingPongRotate>("pingPongRotate");
  r.add<ObjectRotate>("ObjectRotate");
  r.add<AutoMoveAndRotate>("AutoMoveAndRotate");
  r.add<TrignometricMovement>("TrignometricMovement");
  r.add<TrignometricScale>("TrignometricScale");
  r.add<smoothRandomNoise>("smoothRandomNoise");
  r.add<lerping>("lerping");
  r.add<SkyRotate>("SkyRotate");
  r.add<MaterialRandomChanger>("MaterialRandomChanger");
  r.add<MeterialcolorChange>("MeterialcolorChange");
  r.add<SetRandomTextureToMaterial>("SetRandomTextureToMaterial");
  r.add<cullFixer>("cullFixer");
  r.add<RestartLevel>("RestartLevel");
  r.add<ObjectCreatorOnScene>("ObjectCreatorOnScene");
  r.add<PoolManager>("PoolManager");
  r.add<SpawnedCourseEnd>("SpawnedCourseEnd");
}

}  // namespace brio
