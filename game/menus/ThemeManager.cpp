/*
 * Runs the theme chooser from the settings store: progress markers decide which buttons respond,
 * and the stored theme index decides which highlight and level list show. select writes that index
 * and checkselection and continuenext read it back, so the choice outlives this object.
 */
#include "menus/ThemeManager.h"

#include "core/Show.h"
#include "platform/world.h"
#include "core/SaveKeys.h"

namespace brio {

void ThemeManager::onStart() {
  const Settings& store = world().settings();
  const bool forest = SaveKeys::forest.isMarked(store);
  const bool water = SaveKeys::water.isMarked(store);
  for (const Ref<Button>& b : ist) {
    if (b) b->setInteractable(forest);
  }
  for (const Ref<Button>& b : snd) {
    if (b) b->setInteractable(water);
  }
  // Shows the highlight of a choice stored earlier, before any button is pressed.
  checkselection();
}

void ThemeManager::checkselection() {
  const int32_t chosen = SaveKeys::selecttheme.read(world().settings());
  // With 1 stored and three images, only the second shows; an index outside the list hides them
  // all.
  for (size_t i = 0; i < selectionImage.size(); ++i) show(selectionImage[i], static_cast<int32_t>(i) == chosen);
}

void ThemeManager::select(int32_t sel) {
  SaveKeys::selecttheme.write(world().settings(), sel);
  checkselection();
}

void ThemeManager::continuenext() {
  // One list at a time: the lists sit at one place, and one left open under another would take
  // its taps.
  const int32_t chosen = SaveKeys::selecttheme.read(world().settings());
  // Checked before anything is hidden, so an index without a list leaves the lists as they were.
  if (chosen < 0 || static_cast<size_t>(chosen) >= themelevels.size()) return;
  for (size_t i = 0; i < themelevels.size(); ++i) {
    if (static_cast<int32_t>(i) != chosen) show(themelevels[i], false);
  }
  show(themelevels[static_cast<size_t>(chosen)], true);
}

void ThemeManager::describe(Describe<ThemeManager>& d) {
  d.field("ist", &ThemeManager::ist)
      .field("snd", &ThemeManager::snd)
      .field("selectionImage", &ThemeManager::selectionImage)
      .field("themelevels", &ThemeManager::themelevels)
      .method("checkselection", &ThemeManager::checkselection)
      .method("select", &ThemeManager::select)
      .method("continuenext", &ThemeManager::continuenext);
}

}  // namespace brio
