#pragma once
// The level's results screen: scores the race from the HUD's race time, pays coins, keeps the
// best score, opens the next level and theme, paces forced videos, then reveals its labels one
// frame at a time and shows its buttons.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Brio.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace brio {

enum class scorecardstates { show_LevelTime = 0, show_RetryCount = 1, show_buttons = 2, show_currency = 3, show_Score = 4, None = 5 };

class GameEnd : public Brio {
 public:
  Ref<Text> finalScore;
  Ref<Text> bestScore;
  Ref<Text> ErnedCurrencyText;
  Ref<Text> LevelTime;
  Ref<Text> Retrytext;
  Ref<SceneObject> buttonGroup;
  Ref<SceneObject> newSticker;
  // The stars the finish earned, shown one each, and what is left to aim for.
  std::vector<Ref<SceneObject>> Stars;
  Ref<Text> NextTarget;
  scorecardstates presentstate = scorecardstates::None;
  std::string TimeToDisplay;
  static inline text::TimeSpan time;

  GameEnd();

  void CalculateScore();
  void HighScore();
  void next();
  void OnButtonClick(const Sender& obj, const EventArgs& args) override;

  static void describe(Describe<GameEnd>& d);

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void openNextLevel();
  // The area scheme's completion mark and stars for the level scene just finished.
  void recordStars();
  int32_t earnedStars() const;
  void reveal();
  Routine punchCoinsIn(int32_t coins);

  int32_t stars_ = 1;
  bool isAchivedNewBest = false;
  int32_t highScore = 0;
  float RaceScore = 0;
  int32_t EarnedCurrency = 0;
  float ScoreMultiplier = 1000;
  [[maybe_unused]] int32_t retryUsed = 0;  // kept as the design has it; nothing reads it
};

}  // namespace brio
