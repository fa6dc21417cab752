#pragma once
// The base behaviour of most of the game: cached own transform and rigid body, the button
// release hook, sound and advert requests over the bus, and the shared run state.
#include <string>

#include "core/BrioEvents.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace brio {

class Brio : public Behaviour {
 public:
  Ref<Transform> thisTrans_P;
  Ref<RigidBody> rigidBody_P;
  bool isVideoADDAvailable = false;

  static inline bool GameRestart = false;
  static inline float PlayerHealth = 0;
  static inline bool Reverse = false;
  static inline int BounsCoins = 0;
  static inline int RetryCountLeft = 0;
  static inline int TotalRetryCount = 5;
  static inline Ref<Transform> PlayerTrans;

  Transform& thisTrans();
  // Null when this object has no rigid body.
  RigidBody* rigidBody();

  virtual void OnButtonClick(const Sender& obj, const EventArgs& args);

  void PlayerSingleShotSound(std::string clipName);
  void PlayLoopSpound(std::string clipName);
  void StopLoopSpound(std::string clipName);
  bool CheckAd();
  bool IsVideoAdAvailable() { return CheckAd(); }
  void IsVideoAdAvailable(bool value) { isVideoADDAvailable = value; }
  void showADD();
  void ShowVideoReWard();
  void LoadScene(const std::string& sceneName);
  void LoadScene(int sceneNumber);
  void SubmitScoreToLeaderBoard(int32_t score);
  void ShowLeaderBoard();

  static void describe(Describe<Brio>& d);

 protected:
  void onActivate() override;
  void onDeactivate() override;
};

}  // namespace brio
