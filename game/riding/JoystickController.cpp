/*
 * Turns a drag into an axis pair from -1 to 1. Activation picks the axes and the range, start
 * records the rest position, and drag and release then place the knob and publish its offset from
 * there. The static axis is shared, so the last joystick moved decides it.
 */
#include "riding/JoystickController.h"

#include <algorithm>

#include "platform/world.h"

namespace brio {

void JoystickController::describe(Describe<JoystickController>& d) {
  d.field("MovementRange", &JoystickController::MovementRange)
      .field("axesToUse", &JoystickController::axesToUse)
      .field("movementDivder", &JoystickController::movementDivder);
}

void JoystickController::onActivate() {
  m_UseX = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyHorizontal;
  m_UseY = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyVertical;
  // Replaces an authored MovementRange: a screen 1920 wide gives 240.
  MovementRange = world().device().screenWidth() / 8;
}

void JoystickController::onStart() { m_StartPos = transform().position(); }

void JoystickController::onDrag(const PointerEvent& e) {
  auto offset = [this](float pointer, float start, bool used) {
    if (!used) return 0;
    // Cut to whole units, then held within the range: with 240, a pointer 300 to the right gives
    // 240 (axis 1), one 60 to the left gives -60 (axis -0.25).
    return std::clamp(static_cast<int32_t>(pointer - start), -MovementRange, MovementRange);
  };
  int32_t dx = offset(e.x, m_StartPos.x, m_UseX);
  int32_t dy = offset(e.y, m_StartPos.y, m_UseY);
  Vec3 knob = m_StartPos + Vec3{static_cast<float>(dx), static_cast<float>(dy), 0};
  transform().setPosition(knob);
  UpdateVirtualAxes(knob);
}

void JoystickController::onPointerUp(const PointerEvent&) {
  transform().setPosition(m_StartPos);
  UpdateVirtualAxes(m_StartPos);
}

void JoystickController::UpdateVirtualAxes(Vec3 value) {
  Vec3 delta = value - m_StartPos;
  // Avoids a division by zero when the range is 0.
  float range = MovementRange != 0 ? static_cast<float>(MovementRange) : 1.0f;
  axis = Vec2{delta.x / range, delta.y / range};
  displayAxis = axis;
}

}  // namespace brio
