/*
 * The back key only opens the panel: pressing it again while the panel is up changes nothing, and
 * quitting takes yes().
 */
#include "menus/BackPress.h"

#include "core/Show.h"
#include "platform/input.h"
#include "platform/world.h"

namespace brio {

void BackPress::onFrame() {
  if (world().input().keyDown(kBackKey)) show(backpanel, true);
}

void BackPress::yes() { world().device().requestQuit(); }

void BackPress::describe(Describe<BackPress>& d) { d.field("backpanel", &BackPress::backpanel).method("yes", &BackPress::yes); }

}  // namespace brio
