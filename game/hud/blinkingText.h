#pragma once
// Makes labels blink on a steady rhythm (sin of a phase running at modulationMul radians per
// second of game time), from one of four starting phases drawn at random.
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

namespace brio {

class blinkingText : public Behaviour {
 public:
  std::vector<Ref<Text>> targettext;
  float modulationMul = 3;

  float phase() const { return timeCounter; }

  static void describe(Describe<blinkingText>& d);

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  float timeCounter = 0;
};

}  // namespace brio
