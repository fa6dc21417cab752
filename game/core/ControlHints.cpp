/*
 * Polls the input every frame and rewrites the label texts when the player's way of playing
 * changes. The remembered choice is static and shared by all instances, while each one keeps in
 * written_ what its own labels show.
 */
#include "core/ControlHints.h"

#include "platform/log.h"
#include "platform/text.h"
#include "platform/world.h"

namespace brio {

namespace {
constexpr Key kPlayingKeys[] = {Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow, Key::W, Key::A, Key::S,
                                Key::D, Key::M, Key::B, Key::N, Key::Space};
}  // namespace

void ControlHints::describe(Describe<ControlHints>& d) {
  d.field("Labels", &ControlHints::Labels).field("TouchTexts", &ControlHints::TouchTexts).field("KeyTexts", &ControlHints::KeyTexts);
}

bool ControlHints::touchScreen(const Input& in) {
  for (const Touch& t : in.touches()) {
    if (t.phase == TouchPhase::Began && !t.mouse) touch_ = true;
  }
  // Keys are looked at after touches, so a key pressed in the same frame as a touch wins.
  for (Key k : kPlayingKeys) {
    if (in.keyDown(k)) touch_ = false;
  }
  return touch_.value_or(in.hasAccelerometer());
}

void ControlHints::onStart() {
  if (TouchTexts.size() != Labels.size() || KeyTexts.size() != Labels.size()) {
    log::error("ControlHints on " + object().name() + ": " + text::fromInt(static_cast<int64_t>(Labels.size())) + " labels but " +
               text::fromInt(static_cast<int64_t>(TouchTexts.size())) + " touch texts and " + text::fromInt(static_cast<int64_t>(KeyTexts.size())) +
               " key texts; the labels keep their texts");
    // An empty list makes the loop in write do nothing, so the shorter text lists are never
    // indexed past their ends.
    Labels.clear();
  }
  write(touchScreen(world().input()));
}

void ControlHints::onFrame() { write(touchScreen(world().input())); }

void ControlHints::write(bool touch) {
  // An empty written_ equals neither value, so the first call writes the labels; later calls
  // return here until the answer changes.
  if (written_ == touch) return;
  written_ = touch;
  for (size_t i = 0; i < Labels.size(); ++i) {
    if (Labels[i]) Labels[i]->text = touch ? TouchTexts[i] : KeyTexts[i];
  }
}

}  // namespace brio
