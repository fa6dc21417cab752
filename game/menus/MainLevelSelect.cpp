/*
 * Turns a pressed area button into that area's level panel. The click handler maps the button id
 * to one of four loaders, and each hands its area number, panel, panel name and menu state to
 * loadArea, which does the shared work. An id that matches no area is ignored.
 */
#include "menus/MainLevelSelect.h"

#include "platform/world.h"
#include "core/SaveKeys.h"

namespace brio {

void MainLevelSelect::loadArea(int32_t area, const Ref<SceneObject>& panel, const char* panelName, MenuStates state) {
  SaveKeys::Area.write(world().settings(), area);
  Menus::request("LevelSelection");
  Menus::open(panel, panelName);
  // The back step requests the area's panel and the area list only when it finds LevelSelection as
  // the previous menu, so it is recorded here.
  Menus::set(state, MenuStates::LevelSelection);
}

// The panel names must agree with those areaPanel in MenuBackButton.cpp returns for the same
// states, or going back would request another panel.
void MainLevelSelect::LoadAirportLevels() { loadArea(0, AirportMenu, "AirportMenu", MenuStates::Airport); }
void MainLevelSelect::LoadJungleLevels() { loadArea(1, JungleMenu, "JungleMenu", MenuStates::Jungle); }
void MainLevelSelect::LoadWaterLevels() { loadArea(2, WaterLevels, "WaterLevelMenu", MenuStates::Water); }
void MainLevelSelect::LoadSkyLevels() { loadArea(3, SkyLevels, "SkyLevelMenu", MenuStates::Sky); }

void MainLevelSelect::OnButtonClick(const Sender& obj, const EventArgs&) {
  const std::string id = obj.toText();
  if (id == "Airport") {
    LoadAirportLevels();
  } else if (id == "Jungle") {
    LoadJungleLevels();
  } else if (id == "Water") {
    LoadWaterLevels();
  } else if (id == "Sky") {
    LoadSkyLevels();
  }
}

void MainLevelSelect::describe(Describe<MainLevelSelect>& d) {
  d.base<Brio>()
      .field("AirportMenu", &MainLevelSelect::AirportMenu)
      .field("JungleMenu", &MainLevelSelect::JungleMenu)
      .field("WaterLevels", &MainLevelSelect::WaterLevels)
      .field("SkyLevels", &MainLevelSelect::SkyLevels)
      .method("LoadAirportLevels", &MainLevelSelect::LoadAirportLevels)
      .method("LoadJungleLevels", &MainLevelSelect::LoadJungleLevels)
      .method("LoadWaterLevels", &MainLevelSelect::LoadWaterLevels)
      .method("LoadSkyLevels", &MainLevelSelect::LoadSkyLevels);
}

}  // namespace brio
