/*
 * Adds the hud/ behaviours to the registry under the strings that data files use. Each string is
 * written apart from its class, so renaming a class must leave its string alone for existing data
 * to match.
 */
#include "hud/register.h"
#include "hud/CoinsUiPunch.h"
#include "hud/GameEnd.h"
#include "hud/StarTargets.h"
#include "hud/GameOverScript.h"
#include "hud/INGameUI.h"
#include "hud/RidePrompt.h"
#include "hud/WatchVideoToContinueGame.h"
#include "hud/blinkingText.h"

namespace brio {

void registerHudTypes(Registry& r) {
  r.add<INGameUI>("INGameUI");
  r.add<RidePrompt>("RidePrompt");
  r.add<GameEnd>("GameEnd");
  r.add<StarTargets>("StarTargets");
  r.add<GameOverScript>("GameOverScript");
  r.add<WatchVideoToContinueGame>("WatchVideoToContinueGame");
  r.add<CoinsUiPunch>("CoinsUiPunch");
  r.add<blinkingText>("blinkingText");
}

}  // namespace brio
