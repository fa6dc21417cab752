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

}  // namespace brio
