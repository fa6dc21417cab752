#pragma once
// "Show me how", in practice runs: from the practice marker (the player's, or the start) or the
// last checkpoint passed, whichever came later, a ghost rides the next kSeconds of the player's own best run of
// the level, or of the level's shipped demonstration run, while the world holds still; the HUD's
// riding controls light up with the throttle, brake and lean that run used. A tap or key ends it
// early (its button again, N, space, or a pause); either way the bike is handed back at the
// marker exactly as it was. Key N starts it too.
//
// In an ordinary run the revive offer holds it too ("ShowMeHowCrash", or key N) once the rider has
// come off twice at the same place (within kSamePlace metres along the course): the ghost rides
// from kLeadIn seconds before that place, over the wreck held still, with the riding controls lit,
// then the offer comes back as it was (a pause ends it there too).
#include <memory>
#include <optional>
#include <vector>

#include "core/Brio.h"
#include "platform/ui.h"
#include "replay/BikePuppet.h"
#include "replay/ReplayFile.h"
#include "riding/CameraController.h"
#include "riding/bikeController.h"

namespace brio {

class ShowMeHow : public Brio {
 public:
  static inline Ref<ShowMeHow> instance;
  static constexpr float kSeconds = 8;
  static constexpr float kSamePlace = 10;  // metres along the course
  static constexpr float kLeadIn = 3;      // seconds of the shown run before the crash's place
  // The shipped run of a level, in the content folder.
  static std::string demoName(const std::string& level) { return "demos/" + level + ".replay"; }

  Ref<SceneObject> Banner;
  Ref<SceneObject> PlayButton;  // hidden for a level with no run to show
  Ref<SceneObject> CrashOffer;  // on the revive offer: shown after a second crash at one place
  Ref<Image> Accelerate;
  Ref<Image> Brake;
  Ref<Image> LeanBack;
  Ref<Image> LeanForward;
  Color lit{1, 0.62f, 0.1f, 0.95f};

  bool playing() const { return playing_; }
  // Whose run it shows: "best" or "demo"; empty when the level has neither.
  const std::string& source() const { return source_; }
  // Run time of the source run on screen.
  float shownTime() const { return time_; }
  // Which controls are lit: vertical (+1 throttle, -1 brake) and horizontal (+1 forward, -1 back).
  int litVertical() const { return litVertical_; }
  int litHorizontal() const { return litHorizontal_; }

  void Play();
  // From the revive offer, after a second crash at one place.
  void PlayCrash();
  void Stop();
  // Whether the rider's last throw came within kSamePlace of an earlier one.
  static bool secondCrashAtOnePlace(const std::vector<bikeController::Throw>& throws);

  void OnButtonClick(const Sender& obj, const EventArgs& args) override;
  static void describe(Describe<ShowMeHow>& d);

 protected:
  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onDeactivate() override;

 private:
  bool loadRun();
  // Shows the run from its time `from` for kSeconds, the world held still.
  void begin(float from);
  bool crashOffered();
  void show();
  void light(int vertical, int horizontal);
  void finish();

  std::optional<Replay> run_;
  bool loaded_ = false;
  bool crash_ = false;  // shown from the revive offer, not a practice marker
  followplayerState follow_ = followplayerState::Follow;
  bikeController::Marker spot_;
  std::string source_;
  std::unique_ptr<BikePuppet> puppet_;
  bool playing_ = false;
  float time_ = 0, end_ = 0, timeScale_ = 1;
  int litVertical_ = 0, litHorizontal_ = 0;
  Color colors_[4];
};

}  // namespace brio
