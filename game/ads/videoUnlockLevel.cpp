#include "ads/videoUnlockLevel.h"

#include "core/Menus.h"
#include "core/SaveKeys.h"
#include "core/Show.h"
#include "progress/LevelUnLocker.h"
#include "platform/text.h"
#include "platform/world.h"

namespace brio {

namespace {

constexpr std::string_view kPlaceholder = "#####";
constexpr const char* kBack = "backToLevelSelection";
// What the offer says once the last level is open, and nothing is left to watch a video for.
constexpr const char* kAllOpen = "Every level is open already.";
constexpr const char* kNothingToWatch = "All open";

std::string replaced(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Level n opens with the mark of level n - 1, so the first missing mark is the one that opens
// the first locked level. Level 1 is always open and has no mark before it; 0 when every level
// is open.
int32_t firstMissingMark(const Settings& store) {
  for (int32_t k = 1; k < SaveKeys::areaLevelCount; ++k) {
    if (SaveKeys::Level_(k).read(store) == 0) return k;
  }
  return 0;
}

}  // namespace

void videoUnlockLevel::describe(Describe<videoUnlockLevel>& d) {
  d.base<Brio>()
      .field("infoText", &videoUnlockLevel::infoText)
      .field("buttonText", &videoUnlockLevel::buttonText)
      .field("LevelSelMenu", &videoUnlockLevel::LevelSelMenu)
      .method("OnVideoWatched", &videoUnlockLevel::OnVideoWatched);
}

void videoUnlockLevel::onActivate() {
  Brio::onActivate();
  // It shows over the level selection: the back key closes it first.
  Menus::openedPopUp(kBack);
  // The stored "nextLevel" lags behind levels the player finished and starts past level 2's
  // mark, which would leave level 2 shut; the offer is always the level that is locked first.
  markOnOffer_ = firstMissingMark(world().settings());
  showAvailability();
  nextLevel = markOnOffer_ ? SaveKeys::Level_(markOnOffer_).name : std::string();
  if (infoText) {
    authoredInfo_ = infoText->text;
    // The player knows levels by number, never by their stored key.
    infoText->text = markOnOffer_ ? replaced(authoredInfo_, kPlaceholder, "level " + text::fromInt(markOnOffer_))
                                  : std::string(kAllOpen);
    infoFilled_ = true;
  }
}

// A video that finishes loading while the offer is open changes its caption.
void videoUnlockLevel::onFrame() { showAvailability(); }

void videoUnlockLevel::showAvailability() {
  if (markOnOffer_ == 0) {
    write(buttonText, kNothingToWatch);
    return;
  }
  write(buttonText, IsVideoAdAvailable() ? "Watch Video " : "Not Available NOW");
}

void videoUnlockLevel::onDeactivate() {
  Brio::onDeactivate();
  Menus::closedPopUp(kBack);
  // Put the scene's text back whole: replacing the level key back would miss once a video has
  // moved the offer on, and would also catch the key where the scene wrote it on purpose.
  if (infoFilled_ && infoText) infoText->text = authoredInfo_;
  infoFilled_ = false;
}

void videoUnlockLevel::OnButtonClick(const Sender& obj, const EventArgs&) {
  const std::string id = obj.toText();
  // With every level open there is nothing to pay a video for.
  if (text::contains(id, "watchVideo") && markOnOffer_ != 0) ShowVideoReWard();
  if (text::contains(id, kBack)) {
    show(LevelSelMenu, true);
    object().setActive(false);
  }
}

void videoUnlockLevel::OnVideoWatched() {
  Settings& store = world().settings();
  if (markOnOffer_ == 0) markOnOffer_ = firstMissingMark(store);
  if (markOnOffer_ == 0) return;
  SaveKeys::Level_(markOnOffer_).write(store, 3);
  SaveKeys::nextLevel.write(store, SaveKeys::Level_(markOnOffer_ + 1).name);
  // Level buttons read their lock when they become active, and an area panel that slid away is
  // still active: without this the opened level would look locked until the menu reloads.
  for (LevelUnLocker* button : object().scene().findObjectsOfType<LevelUnLocker>()) button->ShowStars();
  show(LevelSelMenu, true);
  object().setActive(false);
}

}  // namespace brio
