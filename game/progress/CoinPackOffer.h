#pragma once
// A coin pack of the store. No payment exists: the pack is paid for with rewarded videos, asked
// for over the bus as the other offers do, and pays `coins` into TotalCurrency once `videos` of
// them have been watched. Without a video to show it shows its not-available state.
#include <cstdint>

#include "core/Brio.h"
#include "platform/ui.h"

namespace brio {

class CoinPackOffer : public Brio {
 public:
  int32_t coins = 0;
  int32_t videos = 1;
  // Rewarded videos watched towards the pack since it last paid, kept under the pack's heading.
  int32_t watched = 0;
  Ref<SceneObject> VideoAvailable;
  Ref<SceneObject> NoAvailable;
  Ref<Text> progressText;

  void setUp(int32_t coinsPaid, int32_t videosNeeded);
  // The pack's button: asks for a video when one is available.
  void Watch();
  // Called by the party that showed the video, once it reports the reward.
  void afterWatchedVideo();
  void refresh();

  static void describe(Describe<CoinPackOffer>& d);

 protected:
  void onActivate() override;
  void onFrame() override;
};

}  // namespace brio
