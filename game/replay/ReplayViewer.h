#pragma once
// Plays a kept run back on the real level with the real follow camera, from its poses: play and
// pause, slow motion (a quarter of the speed), a scrub bar and the run's clock. It opens from the
// results screen ("Replay": the run just finished) and from a level's replay button in the menu
// (the level's best run: the menu sets `requestedLevel`, the level then opens straight into the
// viewer and closing it goes back to the menu). While it plays, the player's bike and the ghost
// are hidden, and a puppet of the bike that rode the run (no body, no collider) is followed.
#include <memory>
#include <optional>
#include <string>

#include "core/Brio.h"
#include "platform/ui.h"
#include "replay/BikePuppet.h"
#include "replay/ReplayFile.h"

namespace brio {

class ReplayViewer : public Brio {
 public:
  static constexpr float kSlowMotion = 0.25f;
  // The level whose best run the next level scene opens with; emptied when it is taken.
  static inline std::string requestedLevel;

  Ref<SceneObject> panel;
  Ref<Text> playCaption;
  Ref<Text> slowCaption;
  Ref<Text> clock;
  Ref<Slider> scrub;

  // Bound to the viewer's buttons and to the results' "Replay".
  void Show();
  void TogglePlay();
  void ToggleSlow();
  void Close();
  void Scrub(float fraction);

  bool viewing() const { return run_.has_value(); }
  bool playing() const { return playing_; }
  float time() const { return time_; }
  float speed() const { return slow_ ? kSlowMotion : 1.0f; }
  const BikePuppet* puppet() const { return puppet_.get(); }

  static void describe(Describe<ReplayViewer>& d);

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void view(Replay run, bool fromMenu);
  void captions();
  void showAt(float time);

  std::optional<Replay> run_;
  std::unique_ptr<BikePuppet> puppet_;
  Ref<Transform> cameraWasOn_;
  float time_ = 0;
  bool playing_ = false;
  bool slow_ = false;
  bool fromMenu_ = false;
};

}  // namespace brio
