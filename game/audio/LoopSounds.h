#pragma once
// The loop names the code itself asks for.
namespace brio {

struct LoopSounds {
  static constexpr const char* MainMenuBG = "MainMenuBG";
  static constexpr const char* AirportLevel = "AirportLevel";
  static constexpr const char* ForestLevel = "ForestLevel";
  static constexpr const char* WaterLevel = "WaterLevel";
  static constexpr const char* SkyLevel = "SkyLevel";
  static constexpr const char* EngineSound = "EngineSound";
};

}  // namespace brio
