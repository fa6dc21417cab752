#pragma once
// The bike-selection panel: browses the scene's bikes in a ring, shows each one's model, price,
// stat bars and texts, buys with the TotalCurrency wallet after a confirmation, and continues
// to the level selection with an owned bike.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Brio.h"
#include "platform/ui.h"

namespace brio {

struct players {
  Ref<SceneObject> playerObject;
  int32_t price = 0;
  std::vector<float> percentage;
  std::vector<std::string> info;

  static void describe(Describe<players>& d);
};

class PlayerSelectionMenu : public Brio {
 public:
  std::vector<players> AllPlayers;
  int32_t playerIndex = 0;
  Ref<Text> priceText;
  Ref<Text> popUpPriceText;
  std::vector<Ref<Text>> infoTexts;
  std::vector<Ref<Image>> FillImages;
  Ref<Text> selectButtonText;
  Ref<SceneObject> SelectionMenu;
  Ref<SceneObject> PurchacePopUp;
  Ref<SceneObject> InsufficientFundPopUp;
  Ref<SceneObject> LevelSelect;
  Ref<SceneObject> WatchVideoObj;

  void OnButtonClick(const Sender& obj, const EventArgs& args) override;
  void OnNext();
  void OnPrevious();
  void updateInfo();
  void OnSelectPress();
  void OnPlayerConfirmation();
  void limitBoundsForIndex();

  static void describe(Describe<PlayerSelectionMenu>& d);

 protected:
  void onActivate() override;
};

}  // namespace brio
