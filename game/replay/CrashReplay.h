#pragma once
// The instant replay of a crash: when the revive offer is due, the world holds still and the
// last kSeconds of the run play once at kSlowMotion from a closer camera, from the run
// recorder's poses; a tap or a key skips it. Then everything is put back as it was and the bike
// offers the revive as usual. Not in practice runs, where the crash offers the rewind.
#include <vector>

#include "core/Brio.h"
#include "core/RideHooks.h"
#include "platform/physics.h"
#include "riding/CameraController.h"

namespace brio {

class bikeController;

class CrashReplay : public Brio, public CrashReplayer {
 public:
  static inline Ref<CrashReplay> instance;
  static constexpr float kSeconds = 3;
  static constexpr float kSlowMotion = 0.5f;
  // How much nearer the camera comes, as a share of its usual distance.
  static constexpr float kCloser = 0.55f;
  // Where the rig aims from the bike meanwhile: at the bike itself, not the track ahead of it, so
  // that the nearer camera keeps the whole bike in the middle of the screen.
  static constexpr Vec3 kReplayAim{0, 0.3f, 0};
  static constexpr std::string_view kSkipButton = "CrashReplaySkip";

  Ref<SceneObject> Banner;  // "Replay", with the hint to skip
  // Over the whole screen while it plays: the button "CrashReplaySkip" a tap presses, which a kept
  // run records (the keys announce the same release).
  Ref<SceneObject> SkipArea;
  Ref<SceneObject> HUD;     // the ride's overlay, hidden meanwhile

  bool playing() const override { return bike_.get() != nullptr; }
  // Run time of the pose on screen.
  float shownTime() const { return time_; }
  // Starts the replay for `bike`; false (and nothing changes) when there is nothing to replay.
  bool play(bikeController& bike);
  bool replayCrashOf(SceneObject& bike) override;
  void skip();
  // A respawn, finish or loss while it plays ends it without the revive offer.
  void OnRunMoves(const Sender& obj, const EventArgs& args);

  static void describe(Describe<CrashReplay>& d);

 protected:
  void onCreate() override;
  void onActivate() override;
  void onFrame() override;
  void onDeactivate() override;

 private:
  struct Held {
    Ref<RigidBody> body;
    BodySnapshot state;
  };
  struct Placed {
    Ref<Transform> part;
    Vec3 localPosition;
    Quat localRotation;
  };
  void show(float time);
  // Puts everything back; the bodies too unless the run moved on without them.
  void finish(bool bodies = true);

  Ref<bikeController> bike_;
  float time_ = 0, end_ = 0;
  float timeScale_ = 1;
  bool riderShown_ = true, ragdollShown_ = false;
  followplayerState follow_ = followplayerState::Follow;
  std::vector<Held> bodies_;
  std::vector<Placed> parts_;
  Ref<Transform> camera_;
  Vec3 cameraAt_;
  Vec3 offset_;
};

}  // namespace brio
