/*
 * Drains SDL's event queue once per feed and translates each event into calls on Input or on the
 * world's device. Keyboard keys, controller buttons and the left stick end up as the same Key
 * values, so the game need not tell them apart. Mouse and finger positions are converted to
 * drawable pixels with y growing upwards. Open controllers are kept by instance id for rumbling
 * and closing. The rumble callback given to the device refers to this object, so its lifetime is
 * tied to the destructor here.
 */
#include "engine/window/sdl_input.h"

#include <SDL.h>

#include "engine/runtime/application_focus.h"
#include "engine/runtime/engine_world.h"
#include "platform/scene.h"
#include "platform/scenes.h"

namespace brio {

namespace {
// Letters, digits and function keys are mapped by their distance from the first of their run,
// which needs both enums to keep those runs consecutive: SDLK_c is 2 past SDLK_a and becomes
// Key::A + 2. Unlisted keys give Key::None, which the callers drop.
Key keyOf(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Return;
    case SDLK_KP_ENTER: return Key::KeypadEnter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return kBackKey;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    default: return Key::None;
  }
}

Key buttonKey(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::LeftArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::RightArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::UpArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::DownArrow;
    case SDL_CONTROLLER_BUTTON_A: return Key::Space;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK: return kBackKey;
    case SDL_CONTROLLER_BUTTON_START: return Key::Return;
    default: return Key::None;
  }
}

// The stick directions in stickHeld_ order.
constexpr Key kStickKeys[4] = {Key::LeftArrow, Key::RightArrow, Key::UpArrow, Key::DownArrow};
}  // namespace

SdlInput::SdlInput(World& world, SdlWindow& window) : world_(world), window_(window) {
  // Gives the device its size before the first event arrives; without a resize no event would
  // bring it.
  updateScreen();
  // The game's vibrations rumble every connected controller; 0 ms stops them.
  EngineWorld::of(world_).device().setRumble([this](int64_t milliseconds) {
    for (auto& [id, c] : controllers_) {
      auto* pad = static_cast<SDL_GameController*>(c);
      // 0xC000 is about three quarters of SDL's 16-bit rumble range, used for both motors.
      Uint16 strength = milliseconds > 0 ? 0xC000 : 0;
      SDL_GameControllerRumble(pad, strength, strength, static_cast<Uint32>(milliseconds > 0 ? milliseconds : 0));
    }
    // Reports whether a controller is connected, not whether its motors ran.
    return !controllers_.empty();
  });
}

SdlInput::~SdlInput() {
  // Cleared before the controllers are closed, since the callback captures this and walks the same
  // map.
  EngineWorld::of(world_).device().setRumble(nullptr);
  for (auto& [id, c] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
}

void SdlInput::updateScreen() {
  int w = 0, h = 0;
  window_.drawableSize(w, h);
  // A size of zero is not passed on, so the device keeps its last usable one.
  if (w > 0 && h > 0) EngineWorld::of(world_).device().setScreenSize(w, h);
  EngineWorld::of(world_).device().setFullScreen(window_.fullScreen());
  float dpi = 0;
  // The density is looked up for the display the window is on; when SDL cannot tell it, the
  // earlier value stays.
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_.handle()), &dpi, nullptr, nullptr) == 0 && dpi > 0) {
    EngineWorld::of(world_).device().setDpi(dpi);
  }
}

// Scales window coordinates to drawable pixels, which differ on HiDPI displays, and flips y. With
// a window of 800x600 and a drawable of 1600x1200, the point (100, 50) becomes (200, 1100).
Vec2 SdlInput::toPixels(int x, int y) const {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  window_.windowSize(ww, wh);
  window_.drawableSize(dw, dh);
  float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1;
  float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1;
  return {static_cast<float>(x) * sx, static_cast<float>(dh) - static_cast<float>(y) * sy};
}

void SdlInput::feed(Input& input, double realTime) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, input);
  // Called once after the queue is empty, so it closes a frame that holds all its events.
  input.finishFeed(realTime);
}

// Pressing and releasing at different levels keeps a stick resting near the threshold from
// flickering. On the x axis -20000 is 0.61 to the left and presses LeftArrow, -10000 (0.31) still
// holds it, and -8000 (0.24) lets it go.
void SdlInput::stick(Input& input, int axis, int16_t value) {
  // Left on x and up on y (SDL's y grows downwards) are the negative ends.
  float v = static_cast<float>(value) / 32767.0f;
  int first = axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 2;
  // One amount per direction, so at most one of the two is positive and a swing straight across
  // releases one arrow and presses the other in a single event.
  const float amounts[2] = {-v, v};
  for (int side = 0; side < 2; ++side) {
    bool& held = stickHeld_[first + side];
    if (!held && amounts[side] >= kStickPress) {
      held = true;
      input.pressKey(kStickKeys[first + side]);
    } else if (held && amounts[side] < kStickPress / 2) {
      held = false;
      input.releaseKey(kStickKeys[first + side]);
    }
  }
}

void SdlInput::handle(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_QUIT: world_.device().requestQuit(); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        // SDL sends this for size changes made by the program as well as by the user.
        case SDL_WINDOWEVENT_SIZE_CHANGED: updateScreen(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: setApplicationFocus(EngineWorld::of(world_), false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: setApplicationFocus(EngineWorld::of(world_), true); break;
        default: break;
      }
      break;
    case SDL_KEYDOWN: {
      SDL_Keycode k = e.key.keysym.sym;
      bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      // Ignoring repeats makes a held shortcut switch once. F11 goes on to the game as a key too,
      // and repeats of a held Alt+Enter are stopped by the repeat test further down.
      if (!e.key.repeat && (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER)))) {
        window_.setFullScreen(!window_.fullScreen());
        updateScreen();
        if (k != SDLK_F11) break;  // Alt+Enter is the window's, not the game's
      }
      Key key = keyOf(k);
      if (key != Key::None && !e.key.repeat) input.pressKey(key);
      break;
    }
    case SDL_KEYUP: {
      Key key = keyOf(e.key.keysym.sym);
      if (key != Key::None) input.releaseKey(key);
      break;
    }
    case SDL_MOUSEMOTION:
      // SDL also reports touches as mouse events under this id. They are skipped because the
      // finger events below already carry them, and one touch would otherwise count twice.
      if (e.motion.which != SDL_TOUCH_MOUSEID) input.setPointer(toPixels(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        // The position is set before the press so that the touch begins where the click happened,
        // even if no motion came first.
        input.setPointer(toPixels(e.button.x, e.button.y));
        input.pressPointer();
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        input.setPointer(toPixels(e.button.x, e.button.y));
        input.releasePointer();
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int w = 0, h = 0;
      window_.drawableSize(w, h);
      // Finger coordinates run from 0 to 1 with y downwards. On a drawable of 1000x500, (0.25,
      // 0.2) becomes (250, 400).
      Vec2 p{e.tfinger.x * static_cast<float>(w), (1 - e.tfinger.y) * static_cast<float>(h)};
      auto finger = static_cast<int64_t>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) input.fingerDown(finger, p);
      else if (e.type == SDL_FINGERMOTION) input.fingerMove(finger, p);
      else input.fingerUp(finger, p);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        // In this event cdevice.which is a device index, while the removal event carries the
        // instance id. Storing by instance id is what lets the removal find its controller.
        controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // A controller that failed to open has no entry, so its removal is ignored.
      if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
        controllers_.erase(it);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      Key key = buttonKey(e.cbutton.button);
      bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      if (key != Key::None) down ? input.pressKey(key) : input.releaseKey(key);
      // The A button acts both as Space, held until its release, and as a submit, sent on the
      // press alone.
      if (down && e.cbutton.button == SDL_CONTROLLER_BUTTON_A) input.pressSubmit();
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        stick(input, e.caxis.axis, e.caxis.value);
      }
      break;
    default: break;
  }
}

}  // namespace brio
