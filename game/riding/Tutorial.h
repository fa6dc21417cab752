#pragma once
// The tutorial panel that starts every run: counts level starts, shows its instructions during
// the first five and raises OnGameStart; a tap-to-start bar fills while it stays up.
#include "core/Brio.h"
#include "platform/math.h"
#include "platform/ui.h"

namespace brio {

class Tutorial : public Brio {
 public:
  Ref<SceneObject> HudMenu;
  Ref<SceneObject> TutorialContainer;
  float rotateSpeed = 0;
  Vec2 rotationBounds;
  Ref<Image> progressFill;
  float fillSpeed = 0;
  float tapCount = 0;

  void OnGameStart(const Sender& obj, const EventArgs& args);
  void Check();
  void StartGame() {}

  static void describe(Describe<Tutorial>& d);

 protected:
  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onStart() override;
  void onFrame() override;
};

}  // namespace brio
