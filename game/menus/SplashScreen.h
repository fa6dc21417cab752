#pragma once
// The first scene's behaviour: keeps the display awake, loads the menu scene and fills a bar
// with the load's progress.
#include "platform/scene.h"
#include "platform/scenes.h"
#include "platform/ui.h"

namespace brio {

class SplashScreen : public Behaviour {
 public:
  static constexpr const char* kMenuScene = "MainMenu";

  Ref<Image> LoadingBar;
  AsyncLoad async;
  bool isLoaded = false;

  void loadMenuLevel();

  static void describe(Describe<SplashScreen>& d);

 protected:
  void onStart() override;
  void onFrame() override;
};

}  // namespace brio
