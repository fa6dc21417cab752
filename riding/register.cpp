/*
 * Adds the three riding behaviours to the registry, each under its class name as a string.
 */
#include "core/register.h"
#include "riding/GameController.h"
#include "riding/GameManager.h"
#include "riding/bikeController.h"

namespace brio {

void registerRidingTypes(Registry& r) {
  r.add<GameController>("GameController");
  r.add<GameManager>("GameManager");
  r.add<bikeController>("bikeController");
}

}  // namespace brio
