/*
 * Turns key, mouse and finger events into per-frame state: held keys with their edges, touches
 * with phases and tap counts, one pointer and two smoothed axes. beginFrame() clears the last
 * frame's edges, the events then set new ones, and finishFeed() brings the clock that times the
 * taps and moves the axes, so events belong between those two calls. A contact links a finger, or
 * the mouse under kMouseFinger, to a touch id. The contact goes as soon as the finger lifts, while
 * the ended touch stays readable until the next beginFrame().
 */
#include "platform/input.h"

#include <algorithm>
#include <cmath>

namespace brio {

namespace {
// Indexed by the value of Key, so the order has to follow the enum; the assert below notices only
// a differing count.
const char* const kKeyNames[] = {
    "none",   "left",   "right",  "up",     "down",   "a",      "b",      "c",      "d",      "e",
    "f",      "g",      "h",      "i",      "j",      "k",      "l",      "m",      "n",      "o",
    "p",      "q",      "r",      "s",      "t",      "u",      "v",      "w",      "x",      "y",
    "z",      "0",      "1",      "2",      "3",      "4",      "5",      "6",      "7",      "8",
    "9",      "space",  "return", "escape", "tab",    "backspace", "leftshift", "rightshift", "leftcontrol",
    "leftalt", "f1",    "f2",     "f3",     "f4",     "f5",     "f6",     "f7",     "f8",     "f9",
    "f10",    "f11",    "f12",    "enter",  "rightcontrol", "rightalt"};
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<size_t>(Key::Count));

float keyPair(const Input& in, Key neg1, Key neg2, Key pos1, Key pos2) {
  float v = 0;
  if (in.key(neg1) || in.key(neg2)) v -= 1;
  if (in.key(pos1) || in.key(pos2)) v += 1;
  return v;
}

float smoothTowards(float value, float target, float dt) {
  // A reversal starts from zero: at 0.8 with a target of -1 the value drops to 0 at once and moves
  // on from there.
  if (target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0;
  return mathf::moveTowards(value, target, Input::kAxisSensitivity * dt);
}
}  // namespace

std::string_view keyName(Key key) { return kKeyNames[static_cast<size_t>(key)]; }

Key keyFromName(std::string_view name) {
  // Starts at 1, since "none" and an unknown name give the same result.
  for (size_t i = 1; i < static_cast<size_t>(Key::Count); ++i) {
    if (name == kKeyNames[i]) return static_cast<Key>(i);
  }
  return Key::None;
}

void Input::beginFrame() {
  blocked_ = false;
  down_.fill(false);
  up_.fill(false);
  submitDown_ = false;
  tapsBegun_.clear();
  pointerDown_ = pointerUp_ = false;
  // Ended touches were kept through the last frame so that their end could be seen. They go before
  // the loop below, which would make them Stationary again.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

void Input::finishFeed(double realTime) {
  float dt = static_cast<float>(realTime - now_);
  now_ = realTime;
  clockKept_ = true;
  // A clock that steps back counts as no time passed, so the axes hold still.
  smoothAxes(dt < 0 ? 0 : dt);
  // Taps are timed with this frame's clock, which the source hands over only now: presses of
  // this frame first, against the end before them, then the ends of this frame.
  for (int id : tapsBegun_) {
    Touch* t = nullptr;
    for (Touch& candidate : touches_) {
      if (candidate.id == id) t = &candidate;
    }
    if (!t) continue;
    // A press close enough in time and place to the last ended touch continues its count: after a
    // touch with count 1 it gets 2. Otherwise it keeps the 1 from beginTouch().
    bool quick = lastTapEnd_ >= 0 && now_ - lastTapEnd_ <= kMultiTapSeconds &&
                 (t->position - lastTapPosition_).length() <= kMultiTapPixels;
    if (quick) t->tapCount = lastTapCount_ + 1;
  }
  for (const Touch& t : touches_) {
    if (t.phase != TouchPhase::Ended) continue;
    lastTapEnd_ = now_;
    lastTapPosition_ = t.position;
    lastTapCount_ = t.tapCount;
  }
  tapsBegun_.clear();
}

void Input::smoothAxes(float dt) {
  horizontal_ = smoothTowards(horizontal_, axisRaw("Horizontal"), dt);
  vertical_ = smoothTowards(vertical_, axisRaw("Vertical"), dt);
}

void Input::pressKey(Key k) {
  // Only the change from up to held makes an edge, so repeated presses of a held key do not set
  // down_ again.
  if (!held_[index(k)]) down_[index(k)] = true;
  held_[index(k)] = true;
  if (k == Key::Return || k == Key::KeypadEnter) submitDown_ = true;
}

void Input::releaseKey(Key k) {
  if (held_[index(k)]) up_[index(k)] = true;
  held_[index(k)] = false;
}

const Touch* Input::touch(int id) const {
  for (const Touch& t : touches()) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

Touch* Input::touchOf(int64_t finger) {
  for (const Contact& c : contacts_) {
    if (c.finger != finger) continue;
    for (Touch& t : touches_) {
      if (t.id == c.touchId) return &t;
    }
  }
  return nullptr;
}

bool Input::fingersDown() const {
  return std::any_of(contacts_.begin(), contacts_.end(), [](const Contact& c) { return c.finger != kMouseFinger; });
}

Touch& Input::beginTouch(int64_t finger, Vec2 position) {
  // The lowest id no live touch uses, as phones number their fingers.
  int id = 0;
  while (std::any_of(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; })) ++id;
  Touch t;
  t.id = id;
  t.position = position;
  t.phase = TouchPhase::Began;
  t.tapCount = 1;
  t.mouse = finger == kMouseFinger;
  tapsBegun_.push_back(id);
  touches_.push_back(t);
  contacts_.push_back({finger, id});
  return touches_.back();
}

void Input::moveTouch(int64_t finger, Vec2 position) {
  Touch* t = touchOf(finger);
  if (!t || position == t->position) return;
  // Several moves within a frame add up here until beginFrame() zeroes the delta.
  t->deltaPosition = t->deltaPosition + (position - t->position);
  t->position = position;
  // A touch that began this frame stays Began, or its start would never be seen.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::endTouch(int64_t finger, Vec2 position) {
  // The final stretch is added while the contact still exists; touchOf() needs it to find the
  // touch, so it is erased last.
  moveTouch(finger, position);
  if (Touch* t = touchOf(finger)) t->phase = TouchPhase::Ended;
  contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(), [finger](const Contact& c) { return c.finger == finger; }),
                  contacts_.end());
}

void Input::setPointer(Vec2 position) {
  pointer_ = position;
  moveTouch(kMouseFinger, position);
}

void Input::pressPointer() {
  if (!pointerHeld_) {
    pointerDown_ = true;
    // While a finger is down the mouse makes no touch of its own; later mouse moves then find no
    // contact and change only the pointer.
    if (!fingersDown()) beginTouch(kMouseFinger, pointer_);
  }
  pointerHeld_ = true;
}

void Input::releasePointer() {
  if (pointerHeld_) {
    pointerUp_ = true;
    endTouch(kMouseFinger, pointer_);
  }
  pointerHeld_ = false;
}

void Input::fingerDown(int64_t finger, Vec2 position) {
  if (touchOf(finger)) return;
  // Asked before beginTouch() adds this finger's contact, after which the answer would always be
  // no.
  bool first = !fingersDown();
  beginTouch(finger, position);
  if (first) {
    pointer_ = position;
    if (!pointerHeld_) pointerDown_ = true;
    pointerHeld_ = true;
  }
}

void Input::fingerMove(int64_t finger, Vec2 position) {
  bool primary = !contacts_.empty() && contacts_.front().finger == finger;
  moveTouch(finger, position);
  if (primary) pointer_ = position;
}

void Input::fingerUp(int64_t finger, Vec2 position) {
  if (!touchOf(finger)) return;
  // The oldest contact steers the pointer. This is read before endTouch() removes the contact; the
  // next oldest then takes over, and the pointer is released only when the last finger lifts.
  bool primary = !contacts_.empty() && contacts_.front().finger == finger;
  endTouch(finger, position);
  if (primary) pointer_ = position;
  if (!fingersDown() && pointerHeld_) {
    pointerHeld_ = false;
    pointerUp_ = true;
  }
}

float Input::axisRaw(std::string_view name) const {
  if (name == "Horizontal") return keyPair(*this, Key::LeftArrow, Key::A, Key::RightArrow, Key::D);
  if (name == "Vertical") return keyPair(*this, Key::DownArrow, Key::S, Key::UpArrow, Key::W);
  return 0;
}

float Input::axis(std::string_view name) const {
  if (blocked_) return 0;
  auto it = axes_.find(name);
  if (it != axes_.end()) return it->second;
  // Until finishFeed() has run once nothing has moved the smoothed values, so the raw keys answer
  // instead.
  if (!clockKept_) return axisRaw(name);
  if (name == "Horizontal") return horizontal_;
  if (name == "Vertical") return vertical_;
  return 0;
}

}  // namespace brio
