#pragma once
// Practice on the level's HUD: while the run is a practice run, the player drops a marker
// anywhere (button "DropMarker" or key M) and goes back to it at once (button "Rewind" or key B,
// for back), as often as they like. The start of the ride is the first marker, unless the level
// kept the last one dropped in an earlier practice (in the settings store). A crash offers the
// rewind instead of the revive video. Each checkpoint passed is also kept, for "show me how".
#include <optional>

#include "core/Brio.h"
#include "core/RideHooks.h"
#include "platform/ui.h"
#include "riding/bikeController.h"

namespace brio {

class PracticeMode : public Brio, public PracticeCrash {
 public:
  static inline Ref<PracticeMode> instance;

  Ref<SceneObject> PracticeBar;  // the practice controls in the ride's overlay
  Ref<SceneObject> CrashPanel;   // offered after a crash
  Ref<SceneObject> HUD;          // the ride's overlay, hidden while the crash panel shows
  Ref<SceneObject> RetryBadge;   // retries do not count in practice
  Ref<Text> markerNote;          // where the marker lies

  bool hasMarker() const { return marker_.has_value(); }
  const bikeController::Marker* marker() const { return marker_ ? &*marker_ : nullptr; }
  // The later of the marker and the last checkpoint passed: where "show me how" starts.
  const bikeController::Marker* latestSpot() const;
  void rewindTo(const bikeController::Marker& spot);

  void DropMarker();
  void Rewind();
  // From the bike, when the revive offer would come.
  void crashed() override;

  void OnButtonClick(const Sender& obj, const EventArgs& args) override;
  static void describe(Describe<PracticeMode>& d);

 protected:
  void onCreate() override;
  void onActivate() override;
  void onFrame() override;

 private:
  void take(bool keep);
  void note();
  void loadKept(const bikeController& bike);

  std::optional<bikeController::Marker> marker_;
  float startX_ = 0;
  const Transform* checkpoint_ = nullptr;
  std::optional<bikeController::Marker> atCheckpoint_;
  bool checkpointIsLatest_ = false;
};

}  // namespace brio
