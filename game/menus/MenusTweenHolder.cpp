/*
 * Plays the menu transitions that other code asks for by name. While active, the holder listens to
 * PlayMenuTween and reverses the tweeners of the records that match the request, skipping empty
 * references.
 */
#include "menus/MenusTweenHolder.h"

#include "platform/text.h"
#include "platform/world.h"

namespace brio {

void MenuTween::PlayTween() {
  for (const Ref<BrioTweener>& t : tweens) {
    if (t) t->RevereTween();
  }
}

void MenuTween::describe(Describe<MenuTween>& d) {
  d.field("MenuName", &MenuTween::MenuName).field("tweens", &MenuTween::tweens);
}

void MenusTweenHolder::PlayMenuTween(const Sender& obj, const EventArgs&) {
  const std::string name = obj.toText();
  for (MenuTween& record : MenuTweens) {
    // The loop does not stop at a match: a request for "Store" plays both a record named "Store"
    // and one named "MainMenu Store".
    if (text::contains(record.MenuName, name)) record.PlayTween();
  }
}

void MenusTweenHolder::onActivate() {
  BrioEvents::PlayMenuTween.subscribe(this, &MenusTweenHolder::PlayMenuTween);
  // The time scale belongs to the world, so a value left by an earlier scene would otherwise carry
  // over into the menu.
  world().time().setTimeScale(1.0f);
}

void MenusTweenHolder::onDeactivate() { BrioEvents::PlayMenuTween.unsubscribe(this, &MenusTweenHolder::PlayMenuTween); }

void MenusTweenHolder::describe(Describe<MenusTweenHolder>& d) { d.field("MenuTweens", &MenusTweenHolder::MenuTweens); }

}  // namespace brio
