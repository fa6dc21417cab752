/*
 * Runs the bike panel from the button ids passed to OnButtonClick, which maps each one to a
 * browsing, buying or popup step. Browsing and buying both end in updateInfo, which redraws the
 * panel and saves an owned bike as the one to ride. Buying takes two steps: OnSelectPress compares
 * price and balance and opens a popup, then OnPlayerConfirmation marks the bike as owned and takes
 * the price. They share playerIndex, which only limitBoundsForIndex brings into range, so a method
 * that moves it must call updateInfo before AllPlayers is indexed.
 */
#include "progress/PlayerSelectionMenu.h"

#include "core/BikeOwnership.h"
#include "core/Menus.h"
#include "core/Show.h"
#include "platform/log.h"
#include "platform/text.h"
#include "platform/world.h"
#include "core/SaveKeys.h"
#include "progress/TotalCurrency.h"

namespace brio {

void players::describe(Describe<players>& d) {
  d.field("playerObject", &players::playerObject)
      .field("price", &players::price)
      .field("percentage", &players::percentage)
      .field("info", &players::info);
}

void PlayerSelectionMenu::onActivate() {
  Brio::onActivate();
  Settings& store = world().settings();
  // Bike 0 gets its purchase mark on each opening; it is also the fallback below when the saved
  // bike is not owned.
  SaveKeys::Player_Pucharse_status_of_(0).write(store, 1);
  // The panel opens on the bike the player rides, not on the first one.
  playerIndex = SaveKeys::PlayerIndex.read(store);
  if (!BikeOwnership::owned(store, playerIndex)) playerIndex = 0;
  updateInfo();
  show(PurchacePopUp, false);
  show(InsufficientFundPopUp, false);
  show(SelectionMenu, true);
}

// Closes the list into a ring: with 6 bikes, index 6 becomes 0 and -1 becomes 5. It also hides
// every model, so that updateInfo can show just the current one. An empty list has no valid index,
// so callers test for that before indexing.
void PlayerSelectionMenu::limitBoundsForIndex() {
  const auto last = static_cast<int32_t>(AllPlayers.size()) - 1;
  if (playerIndex > last) playerIndex = 0;
  if (playerIndex < 0) playerIndex = last;
  for (players& p : AllPlayers) show(p.playerObject, false);
}

void PlayerSelectionMenu::updateInfo() {
  limitBoundsForIndex();
  if (AllPlayers.empty()) return;
  const players& b = AllPlayers[static_cast<size_t>(playerIndex)];
  write(priceText, text::fromInt(b.price));
  write(popUpPriceText, "Do you want to purchase this for " + text::fromInt(b.price) + "?");
  // Both loops stop at the shorter list, so the scene may have more or fewer labels and bars than
  // the bike has values.
  for (size_t i = 0; i < infoTexts.size() && i < b.info.size(); ++i) write(infoTexts[i], b.info[i]);
  for (size_t i = 0; i < FillImages.size() && i < b.percentage.size(); ++i) {
    if (FillImages[i]) FillImages[i]->fillAmount = b.percentage[i];
  }
  Settings& store = world().settings();
  const bool owned = BikeOwnership::owned(store, playerIndex);
  if (owned) {
    // The caption is more than a label: OnSelectPress reads it back to choose between continuing
    // and buying, so a change of either word has to be made in both places.
    write(selectButtonText, "Select");
    // Overwrites the number written above; the popup text keeps the price.
    write(priceText, "Purchased");
  } else {
    write(selectButtonText, "Buy");
  }
  show(b.playerObject, true);
  // Only a bike the player owns becomes the one to ride: every way into a level reads this key,
  // and a bike merely looked at must not ride for free.
  if (owned) SaveKeys::PlayerIndex.write(store, playerIndex);
}

// May step one past the end; updateInfo wraps the index before using it.
void PlayerSelectionMenu::OnNext() {
  ++playerIndex;
  updateInfo();
}

void PlayerSelectionMenu::OnPrevious() {
  --playerIndex;
  updateInfo();
}

void PlayerSelectionMenu::OnSelectPress() {
  if (!selectButtonText || AllPlayers.empty()) return;
  const std::string caption = selectButtonText->text;
  if (text::contains(caption, "Select")) {
    Menus::request("LevelSelection");
    Menus::request("PlayerSelection");
    Menus::set(MenuStates::LevelSelection, MenuStates::PlaySelections);
    show(LevelSelect, true);
  }
  if (text::contains(caption, "Buy")) {
    const int32_t price = AllPlayers[static_cast<size_t>(playerIndex)].price;
    const int32_t balance = SaveKeys::TotalCurrency.read(world().settings());
    // A balance equal to the price is enough: with 500 coins, a price of 500 opens the purchase
    // popup and 501 the insufficient-funds one. No coins move until the player confirms.
    if (price > balance) {
      Menus::open(InsufficientFundPopUp, "PlayerSelectInfficient");
      Menus::openedPopUp("backToplayerMenu");
    } else {
      Menus::open(PurchacePopUp, "PlayerSelectBuy");
      // Registered under the id of the button that dismisses it; OnButtonClick must hand the same
      // id to closedPopUp.
      Menus::openedPopUp("PNo");
    }
    Menus::request("PlayerSelection");
  }
}

void PlayerSelectionMenu::OnPlayerConfirmation() {
  if (AllPlayers.empty()) return;
  BikeOwnership::markOwned(world().settings(), playerIndex);
  const int32_t price = AllPlayers[static_cast<size_t>(playerIndex)].price;
  if (TotalCurrency::Static) {
    TotalCurrency::Static->SubtractCurrency(price);
  } else {
    // Without a live wallet the stored balance is lowered directly: 800 less a price of 500 leaves
    // 300.
    SaveKeys::TotalCurrency.write(world().settings(), SaveKeys::TotalCurrency.read(world().settings()) - price);
  }
  // Comes after the bike is marked as owned, so that the redraw can switch the caption to "Select"
  // and save the bike as the one to ride.
  updateInfo();
}

void PlayerSelectionMenu::OnButtonClick(const Sender& obj, const EventArgs&) {
  // The id is compared as text, and one that matches no branch has no effect.
  const std::string id = obj.toText();
  if (id == "Next" || id == "Previous") {
    BrioEvents::BrioTweenCall.raise(Sender("PricePopUp"), {});
    BrioEvents::BrioTweenCall.raise(Sender("SelectPoPUp"), {});
    if (id == "Next") {
      OnNext();
    } else {
      OnPrevious();
    }
  } else if (id == "Select") {
    OnSelectPress();
    log::info("select");
  } else if (id == "PYes") {
    OnPlayerConfirmation();
    // Closed under "PNo" although "PYes" was pressed, because that is the id the purchase popup
    // was registered with.
    Menus::closedPopUp("PNo");
    Menus::request("PlayerSelectBuy");
    Menus::request("PlayerSelection");
  } else if (id == "PNo") {
    Menus::closedPopUp("PNo");
    Menus::request("PlayerSelectBuy");
    Menus::request("PlayerSelection");
  } else if (id == "backToplayerMenu") {
    Menus::closedPopUp("backToplayerMenu");
    Menus::request("PlayerSelection");
    Menus::request("PlayerSelectInfficient");
  } else if (id == "FreeCoin") {
    Menus::set(MenuStates::FreeCoinsScene, MenuStates::PlaySelections);
    Menus::request("PlayerSelection");
    Menus::open(WatchVideoObj, "FreeCurrency");
  }
}

void PlayerSelectionMenu::describe(Describe<PlayerSelectionMenu>& d) {
  d.base<Brio>()
      .field("AllPlayers", &PlayerSelectionMenu::AllPlayers)
      .field("playerIndex", &PlayerSelectionMenu::playerIndex)
      .field("priceText", &PlayerSelectionMenu::priceText)
      .field("popUpPriceText", &PlayerSelectionMenu::popUpPriceText)
      .field("infoTexts", &PlayerSelectionMenu::infoTexts)
      .field("FillImages", &PlayerSelectionMenu::FillImages)
      .field("selectButtonText", &PlayerSelectionMenu::selectButtonText)
      .field("SelectionMenu", &PlayerSelectionMenu::SelectionMenu)
      .field("PurchacePopUp", &PlayerSelectionMenu::PurchacePopUp)
      .field("InsufficientFundPopUp", &PlayerSelectionMenu::InsufficientFundPopUp)
      .field("LevelSelect", &PlayerSelectionMenu::LevelSelect)
      .field("WatchVideoObj", &PlayerSelectionMenu::WatchVideoObj)
      .method("OnNext", &PlayerSelectionMenu::OnNext)
      .method("OnPrevious", &PlayerSelectionMenu::OnPrevious)
      .method("updateInfo", &PlayerSelectionMenu::updateInfo)
      .method("OnSelectPress", &PlayerSelectionMenu::OnSelectPress)
      .method("OnPlayerConfirmation", &PlayerSelectionMenu::OnPlayerConfirmation);
}

}  // namespace brio
