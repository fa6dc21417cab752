/*
 * Ties the menu behaviours to the names under which data files refer to them. Each string is part
 * of the data format: changing one here without changing the data breaks the link, even though the
 * code still compiles.
 */
#include "menus/register.h"

#include "menus/BackPress.h"
#include "menus/ControllerSelection.h"
#include "menus/CreditScene.h"
#include "menus/ExitScript.h"
#include "menus/LevelButtonCreator.h"
#include "menus/LevelGridMode.h"
#include "menus/LevelHandler.h"
#include "menus/LevelReplayButton.h"
#include "menus/LevelSelectScript.h"
#include "menus/Loading.h"
#include "menus/MainLevelSelect.h"
#include "menus/MainMenu.h"
#include "menus/MenuBackButton.h"
#include "menus/MenusTweenHolder.h"
#include "menus/SplashScreen.h"
#include "menus/ThemeManager.h"
#include "platform/describe.h"

namespace brio {

// A new menu behaviour needs its header included above and an entry here before data can name it.
// MenuTween has no entry because it is not a behaviour but a record held inside MenusTweenHolder.
void registerMenusTypes(Registry& r) {
  r.add<SplashScreen>("SplashScreen");
  r.add<Loading>("Loading");
  r.add<MenusTweenHolder>("MenusTweenHolder");
  r.add<MainMenu>("MainMenu");
  r.add<MenuBackButton>("MenuBackButton");
  r.add<ExitScript>("ExitScript");
  r.add<BackPress>("BackPress");
  r.add<CreditScene>("CreditScene");
  r.add<MainLevelSelect>("MainLevelSelect");
  r.add<LevelButtonCreator>("LevelButtonCreator");
  r.add<LevelSelectScript>("LevelSelectScript");
  r.add<ControllerSelection>("ControllerSelection");
  r.add<ThemeManager>("ThemeManager");
  r.add<LevelHandler>("LevelHandler");
  r.add<LevelReplayButton>("LevelReplayButton");
  r.add<LevelGridMode>("LevelGridMode");
}

}  // namespace brio
