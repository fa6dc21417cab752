// Each area's levels sound like their area: the real first level of each, loaded headlessly,
// starts its area's loop on the sound controller and no other area's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_recorder.h"
#include "fixture/game_world.h"

namespace brio {
namespace {

using Kind = AudioRecorder::Kind;

TEST(AreaMusic, EachAreasLevelsPlayTheirOwnLoop) {
  const std::vector<std::string> loops = {"AirportLevel", "ForestLevel", "WaterLevel", "SkyLevel"};
  const std::pair<const char*, const char*> cases[] = {
      {"AirportLevel_1", "AirportLevel"}, {"ForestLevel_21", "ForestLevel"}, {"WaterLevel_41", "WaterLevel"},
      {"SkyLevel_61", "SkyLevel"},        {"SkyLevel_80", "SkyLevel"}};
  for (const auto& [level, loop] : cases) {
    SCOPED_TRACE(level);
    test::GameWorld w;
    ASSERT_TRUE(w.load(level)) << w.logText();
    w.frames(3);
    std::vector<std::string> started;
    for (const auto& e : w.audio().entries(Kind::Play)) {
      for (const std::string& l : loops) {
        if (e.clip == l) started.push_back(e.clip);
      }
    }
    EXPECT_EQ(started, std::vector<std::string>{loop});
  }
}

}  // namespace
}  // namespace brio
