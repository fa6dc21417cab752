#pragma once
// The area menu: each area button opens the panel of that area's level buttons.
#include "core/Brio.h"
#include "core/Menus.h"

namespace brio {

class MainLevelSelect : public Brio {
 public:
  Ref<SceneObject> AirportMenu;
  Ref<SceneObject> JungleMenu;
  Ref<SceneObject> WaterLevels;
  Ref<SceneObject> SkyLevels;

  void OnButtonClick(const Sender& obj, const EventArgs& args) override;
  void LoadAirportLevels();
  void LoadJungleLevels();
  void LoadWaterLevels();
  void LoadSkyLevels();

  static void describe(Describe<MainLevelSelect>& d);

 private:
  void loadArea(int32_t area, const Ref<SceneObject>& panel, const char* panelName, MenuStates state);
};

}  // namespace brio
