#pragma once
// A gate on a button: shut (covered, its configurable button disabled) unless the key named by
// PreLevelName holds exactly 1 when the gate starts.
#include <string>

#include "platform/scene.h"

namespace brio {

class UnlockLevel : public Behaviour {
 public:
  Ref<SceneObject> BlackImage;
  std::string PreLevelName;

  static void describe(Describe<UnlockLevel>& d);

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  void setOpen(bool open);
};

}  // namespace brio
