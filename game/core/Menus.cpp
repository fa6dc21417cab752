/*
 * Activates panels or raises their transition event, and maintains the pop-up list.
 */
#include "core/Menus.h"

namespace brio {

void Menus::request(const std::string& panelName) { BrioEvents::PlayMenuTween.raise(Sender(panelName), {}); }

void Menus::open(const Ref<SceneObject>& panel, const std::string& panelName) {
  if (panel && !panel->activeSelf()) {
    panel->setActive(true);
  } else {
    request(panelName);
  }
}

void Menus::openedPopUp(const std::string& closeId) {
  // Drops an earlier entry first, so a reopened id moves to the end and is listed once.
  closedPopUp(closeId);
  popUps.push_back(closeId);
}

void Menus::closedPopUp(const std::string& closeId) { std::erase(popUps, closeId); }

}  // namespace brio
