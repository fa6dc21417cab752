#include "devtools/FPSCounter.h"

#include <string>

#include "platform/scenes.h"
#include "platform/text.h"
#include "platform/world.h"

namespace brio {

namespace {
// Real time is a sum of frame times: a frame that ends on a period's end must count in it even
// when that sum rounds a hair below, or a steady rate reads one frame high, then one low.
constexpr double kSlack = 1e-6;

std::string vectorText(Vec3 v) {
  std::string out = "(";
  out += text::fromFloat(v.x) + ", " + text::fromFloat(v.y) + ", " + text::fromFloat(v.z) + ")";
  return out;
}

std::string withNumber(std::string_view format, int32_t n) {
  const size_t at = format.find("{0}");
  return std::string(format.substr(0, at)) + text::fromInt(n) + std::string(format.substr(at + 3));
}
}  // namespace

void FPSCounter::onActivate() {
  if (world().scenes().buildList().size() > kLargestShownBuild && !world().device().showFps()) {
    object().setActive(false);
  }
}

void FPSCounter::onStart() {
  m_FpsNextPeriod = world().time().realTime() + fpsMeasurePeriod;
  m_Text = Ref<Text>(object().getInChildren<Text>());
  // This frame opens the period; only the frames that end inside it count.
  m_FpsAccumulator = -1;
}

void FPSCounter::onFrame() {
  ++m_FpsAccumulator;
  if (world().time().realTime() + kSlack < m_FpsNextPeriod) return;
  m_CurrentFps = static_cast<int32_t>(static_cast<float>(m_FpsAccumulator) / fpsMeasurePeriod);
  m_FpsAccumulator = 0;
  m_FpsNextPeriod += fpsMeasurePeriod;
  show();
}

void FPSCounter::show() {
  if (!m_Text) return;
  const Vec3 a = world().input().acceleration();
  const Device& d = world().device();
  m_Text->text = withNumber(display, m_CurrentFps) + "  Y:   " + text::fromFloat(a.y) + "\nres  " +
                 text::fromInt(d.screenWidth()) + " x " + text::fromInt(d.screenHeight()) + " \n X:    " +
                 text::fromFloat(a.x) + "\n " + vectorText(a);
}

}  // namespace brio
