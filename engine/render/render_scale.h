#pragma once
// The share of the screen's width and height the 3D scene is drawn at; the UI and text are always
// drawn at the full size over it. The renderer owns one (GlRenderer::renderScale()).
//
// Use it either way, once a frame:
//   scale.set(0.75f);                           // a fixed scale
//   scale.adapt(workSeconds, 1.0 / targetFps);  // or adaptive: the frame's own work time (not
//                                               // the pacing sleep) against the frame's budget
// adapt() lowers the scale when frames run long and raises it when they run short, in steps,
// between kMin and the ceiling; setCeiling() caps it (GlRenderer sets it from the device's quality
// level and requested resolution each frame, see ceilingFor).
namespace brio {

class Device;

class RenderScale {
 public:
  static constexpr float kMin = 0.5f;
  static constexpr float kStep = 0.1f;
  // Frames looked at for each decision: their median, so that one hitch (a scene loading) is not
  // taken for slow frames.
  static constexpr int kWindow = 30;
  // A median above this share of the budget lowers the scale; below the lower one raises it.
  // Cost goes with the square of the scale, so a raise from the lower share stays under the upper.
  static constexpr double kTooLong = 0.9, kTooShort = 0.6;

  float value() const { return value_; }
  float ceiling() const { return ceiling_; }
  // Clamped to kMin..ceiling.
  void set(float scale);
  // Clamped to kMin..1; lowers the value when it is above.
  void setCeiling(float ceiling);
  void adapt(double workSeconds, double budgetSeconds);

  // The ceiling the device asks for: quality level 0 draws at most at 3/4 of the screen, and a
  // requested resolution smaller than the screen draws at most at its share of it.
  static float ceilingFor(const Device& device);

 private:
  float value_ = 1, ceiling_ = 1;
  double work_[kWindow] = {};
  int frames_ = 0;
};

}  // namespace brio
