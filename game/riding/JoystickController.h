#pragma once
// A drag joystick widget: its knob follows the pointer within a range and publishes the offset
// as a process-wide axis.
#include <cstdint>

#include "platform/math.h"
#include "platform/scene.h"

namespace brio {

class JoystickController : public Behaviour {
 public:
  enum class AxisOption { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };

  int32_t MovementRange = 100;
  AxisOption axesToUse = AxisOption::Both;
  Vec3 m_StartPos;
  bool m_UseX = false;
  bool m_UseY = false;
  int32_t movementDivder = 15;
  static inline Vec2 axis;
  Vec2 displayAxis;

  static void describe(Describe<JoystickController>& d);

 protected:
  void onActivate() override;
  void onStart() override;
  void onDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

 private:
  void UpdateVirtualAxes(Vec3 value);
};

}  // namespace brio
