#include "platform/input.h"

#include <cstring>

namespace brio {

namespace {
const char* const kKeyNames[] = {
    "none",   "left",   "right",  "up",     "down",   "a",      "b",      "c",      "d",      "e",
    "f",      "g",      "h",      "i",      "j",      "k",      "l",      "m",      "n",      "o",
    "p",      "q",      "r",      "s",      "t",      "u",      "v",      "w",      "x",      "y",
    "z",      "0",      "1",      "2",      "3",      "4",      "5",      "6",      "7",      "8",
    "9",      "space",  "return", "escape", "tab",    "backspace", "leftshift", "rightshift", "leftcontrol",
    "leftalt", "f1",    "f2",     "f3",     "f4",     "f5",     "f6",     "f7",     "f8",     "f9",
    "f10",    "f11",    "f12"};
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<size_t>(Key::Count));
}  // namespace

std::string_view keyName(Key key) { return kKeyNames[static_cast<size_t>(key)]; }

Key keyFromName(std::string_view name) {
  for (size_t i = 1; i < static_cast<size_t>(Key::Count); ++i) {
    if (name == kKeyNames[i]) return static_cast<Key>(i);
  }
  return Key::None;
}

void Input::beginFrame() {
  down_.fill(false);
  up_.fill(false);
  pointerDown_ = pointerUp_ = false;
}

void Input::pressKey(Key k) {
  if (!held_[index(k)]) down_[index(k)] = true;
  held_[index(k)] = true;
}

void Input::releaseKey(Key k) {
  if (held_[index(k)]) up_[index(k)] = true;
  held_[index(k)] = false;
}

void Input::pressPointer() {
  if (!pointerHeld_) pointerDown_ = true;
  pointerHeld_ = true;
}

void Input::releasePointer() {
  if (pointerHeld_) pointerUp_ = true;
  pointerHeld_ = false;
}

float Input::axis(std::string_view name) const {
  auto it = axes_.find(name);
  if (it != axes_.end()) return it->second;
  auto pair = [this](Key neg1, Key neg2, Key pos1, Key pos2) {
    float v = 0;
    if (key(neg1) || key(neg2)) v -= 1;
    if (key(pos1) || key(pos2)) v += 1;
    return v;
  };
  if (name == "Horizontal") return pair(Key::LeftArrow, Key::A, Key::RightArrow, Key::D);
  if (name == "Vertical") return pair(Key::DownArrow, Key::S, Key::UpArrow, Key::W);
  return 0;
}

}  // namespace brio
