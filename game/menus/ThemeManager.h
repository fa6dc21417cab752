#pragma once
// The theme chooser: three themes, the second and third opened by progress markers, one
// highlight per theme and a level list per theme.
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

namespace brio {

class ThemeManager : public Behaviour {
 public:
  std::vector<Ref<Button>> ist;
  std::vector<Ref<Button>> snd;
  std::vector<Ref<SceneObject>> selectionImage;
  std::vector<Ref<SceneObject>> themelevels;

  void checkselection();
  void select(int32_t sel);
  void continuenext();

  static void describe(Describe<ThemeManager>& d);

 protected:
  void onStart() override;
};

}  // namespace brio
