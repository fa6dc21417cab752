/*
 * Registers the HUD and the end-of-run screens under the names by which data files create them.
 */
#include "hud/register.h"
#include "hud/GameEnd.h"
#include "hud/GameOverScript.h"
#include "hud/INGameUI.h"
#include "hud/WatchVideoToContinueGame.h"

namespace brio {

void registerHudTypes(Registry& r) {
  r.add<INGameUI>("INGameUI");
  r.add<GameEnd>("GameEnd");
  r.add<GameOverScript>("GameOverScript");
  r.add<WatchVideoToContinueGame>("WatchVideoToContinueGame");
}

}  // namespace brio
