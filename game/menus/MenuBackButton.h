#pragma once
// Back navigation: the back key (Escape, a phone's back button), the panels' back buttons and
// OnBackButtonPress all take one step back from where the menu state says the player is.
#include "core/Brio.h"

namespace brio {

class MenuBackButton : public Brio {
 public:
  // The back step, by the menu state; it requests the transitions and moves the state.
  static void backStep();
  // Whether a released button id is one of the panels' back buttons.
  static bool isBackButton(const std::string& id);

  void onBackButtonPress(const Sender& obj, const EventArgs& args);
  void OnButtonClick(const Sender& obj, const EventArgs& args) override;

  static void describe(Describe<MenuBackButton>& d);

 protected:
  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;
};

}  // namespace brio
