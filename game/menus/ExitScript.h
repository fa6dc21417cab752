#pragma once
// The exit confirmation: "Yes" quits, "No" steps back to the main menu. The coin display is
// hidden while the question is asked.
#include "core/Brio.h"

namespace brio {

class ExitScript : public Brio {
 public:
  Ref<SceneObject> TotalCoin;

  void OnButtonClick(const Sender& obj, const EventArgs& args) override;

  static void describe(Describe<ExitScript>& d);

 protected:
  void onActivate() override;
  void onFrame() override;
};

}  // namespace brio
