#pragma once
// Texts that name the controls name them as the player plays: the pads on a touch screen, the keys
// on a keyboard. Which one follows the way the player last played: a finger on the screen says
// touch, a riding or practice key says keyboard (the mouse says neither); before either, a device
// with a tilt sensor (a phone) counts as a touch screen. The choice lasts as long as the process,
// so the menus' taps carry into the ride. Each of `Labels` shows its own entry of `TouchTexts` or
// `KeyTexts`.
#include <optional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace brio {

class ControlHints : public Behaviour {
 public:
  std::vector<Ref<Text>> Labels;
  std::vector<std::string> TouchTexts;
  std::vector<std::string> KeyTexts;

  // Takes this frame's input into account, then answers whether the player plays by touch.
  static bool touchScreen(const Input& in);
  // Back to knowing nothing of the player (a new process).
  static void forget() { touch_.reset(); }

  static void describe(Describe<ControlHints>& d);

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void write(bool touch);

  static inline std::optional<bool> touch_;
  std::optional<bool> written_;
};

}  // namespace brio
