/*
 * Starts the load of the menu scene once and shows its progress on a bar. onStart empties the bar
 * before calling loadMenuLevel, which picks the scene and stores the load in `async`; onFrame
 * reads it from there and does nothing until it is set.
 */
#include "menus/SplashScreen.h"

#include "core/Extensions.h"
#include "platform/log.h"
#include "platform/world.h"

namespace brio {

void SplashScreen::onStart() {
  if (LoadingBar) LoadingBar->fillAmount = 0;
  world().device().setSleepTimeout(-1);
  loadMenuLevel();
}

void SplashScreen::loadMenuLevel() {
  if (isLoaded) return;
  // Set before the outcome is known, so a repeated call starts no second load, and none at all
  // after the error return below.
  isLoaded = true;
  Scenes& scenes = world().scenes();
  const int next = scenes.activeIndex() + 1;
  const auto& list = scenes.buildList();
  // With five scenes and index 4 active, next is 5, which is past the end. The negative test comes
  // first because the cast would turn a negative index into a huge one.
  if (next < 0 || static_cast<size_t>(next) >= list.size()) {
    log::error("SplashScreen: the build list has no scene after \"" + scenes.activeName() + "\"; nothing to load");
    return;
  }
  const std::string& after = list[static_cast<size_t>(next)];
  if (after != kMenuScene) {
    if (scenes.buildIndexOf(kMenuScene) >= 0) {
      // The menu elsewhere in the list: the player still lands in it.
      log::error("SplashScreen: the build list holds \"" + after + "\" after the splash, not \"" + kMenuScene +
                 "\"; the menu is loaded by name");
      async = scenes.loadAsync(std::string(kMenuScene));
      return;
    }
    log::error("SplashScreen: the build list has no \"" + std::string(kMenuScene) + "\"; \"" + after +
               "\" is loaded instead, and the levels' main-menu buttons will not work");
  }
  async = scenes.loadAsync(next);
}

void SplashScreen::onFrame() {
  if (LoadingBar && async) LoadingBar->fillAmount = Extensions::Remap(async->progress, 0, 0.9f, 0, 1, false);
}

void SplashScreen::describe(Describe<SplashScreen>& d) {
  d.field("LoadingBar", &SplashScreen::LoadingBar).field("isLoaded", &SplashScreen::isLoaded).method("loadMenuLevel", &SplashScreen::loadMenuLevel);
}

}  // namespace brio
