#pragma once
// The main camera's switches that the quality set-up changes: high-dynamic-range rendering and
// the far clipping distance (metres). The renderer provides it as a world service
// (world.service<MainCamera>()); with no renderer there is no camera to change.
namespace brio {

class MainCamera {
 public:
  virtual ~MainCamera() = default;
  virtual bool allowHdr() const = 0;
  virtual void setAllowHdr(bool on) = 0;
  virtual float farClip() const = 0;
  virtual void setFarClip(float metres) = 0;
};

}  // namespace brio
