#pragma once
// The configurable UI button. Presses and releases are announced game-wide by buttonDown and
// buttonUp with the button's object name; on a release whose name contains its own, a button
// performs its one configured action after DelayInAction, preceded by the "Click" sound and
// followed by a short vibration (both governed by canVibrate).
#include <cstdint>
#include <string>

#include "core/BrioEvents.h"
#include "platform/scene.h"

namespace brio {

enum class ButtonType : int32_t {
  EventGenerator,
  TargetActiveDeactiveParent,
  TargetActiveOnly,
  ScriptActive,
  ScriptDisable,
  SetPlayerPrefence,
  SetPlayerPrefenceInt,
  OpenUrl,
  ApplicationQuit,
  LoadNextLevel,
  LoadLevel,
  LoadedLevel,
  GamePaused,
  Gameresumed,
  FbLike,
  StopMusic,
  StartMusic,
  PramoteGame,
  OpenReview,
  BrioActionScriptCall,
  BrioTweenScriptCall,
};

class BrioButton : public Behaviour {
 public:
  static inline BrioEvent buttonDown{"buttonDown"};
  static inline BrioEvent buttonUp{"buttonUp"};

  ButtonType SelectedButtonType = ButtonType::EventGenerator;
  Ref<SceneObject> ObjectToActivate;
  Ref<SceneObject> ObjectToDeActivate;
  Ref<Behaviour> behaviour;
  std::string stringValue = "PlayerIndex";
  float DelayInAction = 0;
  std::string levelToLoad;
  std::string brioActionScriptIDName;
  bool canVibrate = true;

  void ButtonAction();
  void OpenUrl();
  void FbLike();
  void GameLink();
  // The release handler: every active button hears every release.
  void onButtonDown(const Sender& sender, const EventArgs& args);

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onSubmit() override;

  static void describe(Describe<BrioButton>& d);

 protected:
  void onActivate() override;
  void onDeactivate() override;

 private:
  std::string checkReferences();
};

// Presses and releases a button object as a finger does: a UI button's click and the press and
// release a named game button hears, whichever it has (a named button may carry a UI button for
// its pressed look). Replays and tests press buttons through this.
void pressAsAFinger(SceneObject& button);

}  // namespace brio

BRIO_ENUM_NAMES(brio::ButtonType, {"EventGenerator", brio::ButtonType::EventGenerator},
                {"TargetActiveDeactiveParent", brio::ButtonType::TargetActiveDeactiveParent},
                {"TargetActiveOnly", brio::ButtonType::TargetActiveOnly},
                {"ScriptActive", brio::ButtonType::ScriptActive}, {"ScriptDisable", brio::ButtonType::ScriptDisable},
                {"SetPlayerPrefence", brio::ButtonType::SetPlayerPrefence},
                {"SetPlayerPrefenceInt", brio::ButtonType::SetPlayerPrefenceInt},
                {"OpenUrl", brio::ButtonType::OpenUrl}, {"ApplicationQuit", brio::ButtonType::ApplicationQuit},
                {"LoadNextLevel", brio::ButtonType::LoadNextLevel}, {"LoadLevel", brio::ButtonType::LoadLevel},
                {"LoadedLevel", brio::ButtonType::LoadedLevel}, {"GamePaused", brio::ButtonType::GamePaused},
                {"Gameresumed", brio::ButtonType::Gameresumed}, {"FbLike", brio::ButtonType::FbLike},
                {"StopMusic", brio::ButtonType::StopMusic}, {"StartMusic", brio::ButtonType::StartMusic},
                {"PramoteGame", brio::ButtonType::PramoteGame}, {"OpenReview", brio::ButtonType::OpenReview},
                {"BrioActionScriptCall", brio::ButtonType::BrioActionScriptCall},
                {"BrioTweenScriptCall", brio::ButtonType::BrioTweenScriptCall});
