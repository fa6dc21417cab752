/*
 * Reads the prefix and number from the first button's name at start, then clones that button and
 * places each copy by its distance in number from the first. DoOnce matters because the run
 * overwrites ObjToCreateCount, which a second run would take as a larger count.
 */
#include "menus/LevelButtonCreator.h"

#include "core/LevelName.h"
#include "platform/log.h"
#include "platform/text.h"

namespace brio {

void LevelButtonCreator::onStart() {
  if (!FirstButton || DoOnce) return;
  std::string prefix;
  int32_t a = 0;
  if (!parseLevelName(FirstButton->name(), prefix, a)) {
    log::error("LevelButtonCreator: level button \"" + FirstButton->name() +
               "\" is not named a prefix, \"_\" and a number; the panel keeps only that button");
    return;
  }
  // Kept before the field changes. The count includes the first button: from number 1 with a count
  // of 20, the loop makes 2 to 20, and ObjToCreateCount ends as 22.
  const int32_t c = ObjToCreateCount;
  startingNumber = a + 1;
  ObjToCreateCount = a + c + 1;
  const RectTransform* first = FirstButton->get<RectTransform>();
  for (int32_t i = a + 1; i < a + c; ++i) {
    SceneObject& clone = object().scene().instantiate(*FirstButton, &transform());
    clone.setName(prefix + "_" + text::fromInt(i));
    RectTransform* r = clone.get<RectTransform>();
    if (!first || !r) continue;
    const int32_t k = i - a;
    // With 5 columns, k = 7 lands in column 2 of row 1.
    const int32_t col = columns > 0 ? k % columns : k;
    const int32_t row = columns > 0 ? k / columns : 0;
    r->anchoredPosition = first->anchoredPosition + Vec2{col * spacing.x, -row * spacing.y};
  }
  DoOnce = true;
}

void LevelButtonCreator::describe(Describe<LevelButtonCreator>& d) {
  d.field("FirstButton", &LevelButtonCreator::FirstButton)
      .field("startingNumber", &LevelButtonCreator::startingNumber)
      .field("ObjToCreateCount", &LevelButtonCreator::ObjToCreateCount)
      .field("DoOnce", &LevelButtonCreator::DoOnce)
      .field("columns", &LevelButtonCreator::columns)
      .field("spacing", &LevelButtonCreator::spacing);
}

}  // namespace brio
