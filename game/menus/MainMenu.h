#pragma once
// The main menu's buttons: each sets the menu state, slides the main menu away and opens its
// panel.
#include "core/Brio.h"
#include "platform/routine.h"

namespace brio {

class PlayerSelectionMenu;

class MainMenu : public Brio {
 public:
  Ref<SceneObject> PlayerSelection;
  Ref<SceneObject> Store;
  Ref<SceneObject> Credit;
  Ref<SceneObject> ExitMenu;
  Ref<SceneObject> FreeCoinObj;
  Ref<SceneObject> ThemeMenu;
  Ref<PlayerSelectionMenu> PlayerSelectionScript;

  void OnButtonClick(const Sender& obj, const EventArgs& args) override;

  static void describe(Describe<MainMenu>& d);

 protected:
  void onCreate() override;
  void onActivate() override;
  void onStart() override;

 private:
  Routine walkTo(const char* area);
};

}  // namespace brio
