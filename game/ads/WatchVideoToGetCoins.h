#pragma once
// The free-coins offer: a fixed amount of wallet coins for a watched rewarded video, asked for
// over the bus. Shows its watch button while a video is available, its not-available state
// otherwise; it keeps asking while it is open, since a menu panel slid away stays active and a
// video may finish loading while the player looks at it.
#include <cstdint>

#include "core/Brio.h"

namespace brio {

class WatchVideoToGetCoins : public Brio {
 public:
  int32_t FreeCoinAmount = 1000;
  Ref<SceneObject> VideoAvailable;
  Ref<SceneObject> NoAvailable;

  void ShowVideo();
  // Called back by whoever showed the video, once its reward is in.
  void afterWatchedVideo();
  void OnButtonClick(const Sender& obj, const EventArgs& args) override;

  static void describe(Describe<WatchVideoToGetCoins>& d);

 protected:
  void onActivate() override;
  void onFrame() override;

 private:
  void showAvailability();
};

}  // namespace brio
