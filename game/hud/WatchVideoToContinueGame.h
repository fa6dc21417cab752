#pragma once
// The continue panel: a countdown during which the player may ask for a rewarded video; when it
// runs out the game-over panel takes its place.
#include <cstdint>

#include "core/Brio.h"
#include "platform/ui.h"

namespace brio {

class WatchVideoToContinueGame : public Brio {
 public:
  Ref<Image> fillmage;
  Ref<Text> counter;
  Ref<SceneObject> gameEnd;
  Ref<SceneObject> Watchvediomenu;
  Ref<SceneObject> HUD;
  int32_t fromCounter = 20;

  void OnButtonClick(const Sender& obj, const EventArgs& args) override;
  void ForContinueGame();
  void afterWatchedVideo();

  static void describe(Describe<WatchVideoToContinueGame>& d);

 protected:
  void onActivate() override;
  void onFrame() override;
};

}  // namespace brio
