#pragma once
// The game-over screen: silences the engine when it opens and offers a replay or the main menu.
#include "core/Brio.h"

namespace brio {

class GameOverScript : public Brio {
 public:
  void OnButtonClick(const Sender& obj, const EventArgs& args) override;

  static void describe(Describe<GameOverScript>& d) { d.base<Brio>(); }

 protected:
  void onActivate() override;
};

}  // namespace brio
