/*
 * Opens the game's window and its OpenGL context and releases both at the end. Opening runs in a
 * fixed order: canvas preparation, SDL start-up, framebuffer attributes, window, context, then
 * vsync. A failure up to the context gives null and an error text, while missing vsync is only
 * logged. The full-screen state is remembered here and changes only when SDL accepts the switch.
 */
#include "engine/window/sdl_window.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/log.h"

namespace brio {

namespace {
#ifdef __EMSCRIPTEN__
// The browser offers WebGL 2 (OpenGL ES 3.0) only; the page's canvas takes the keys and is sized
// by the page, so the window starts at the page's size and follows it.
constexpr bool kWebGl = true;
void prepareCanvas(int& width, int& height) {
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  width = EM_ASM_INT({ return Math.round(Module.canvas.getBoundingClientRect().width); });
  height = EM_ASM_INT({ return Math.round(Module.canvas.getBoundingClientRect().height); });
}
#else
constexpr bool kWebGl = false;
void prepareCanvas(int&, int&) {}
#endif

// SDL keeps these attributes globally and reads them when a context is created, so each attempt
// sets all three again. Null means this kind of context is not available.
SDL_GLContext tryContext(SDL_Window* window, int profile, int major, int minor) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
  return SDL_GL_CreateContext(window);
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const Config& config, std::string& error) {
  int width = config.width, height = config.height;
  // In the browser this replaces the configured size with that of the page's canvas; elsewhere it
  // changes nothing.
  prepareCanvas(width, height);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("SDL video could not start: ") + SDL_GetError();
    return nullptr;
  }
  // Created only once SDL has started, so the destructor's quit matches a successful start. Each
  // early return below destroys it and releases whatever exists by then.
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  // These must precede SDL_CreateWindow, which picks the window's pixel format from them.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                flags);
  if (!w->window_) {
    error = std::string("the window could not be created: ") + SDL_GetError();
    return nullptr;
  }
  w->fullScreen_ = config.fullScreen;
  if (!kWebGl) w->context_ = tryContext(w->window_, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3);
  // Reached directly in the browser, and elsewhere only when the core context failed. es_ records
  // that the fallback was used.
  if (!w->context_) {
    w->context_ = tryContext(w->window_, SDL_GL_CONTEXT_PROFILE_ES, 3, 0);
    w->es_ = w->context_ != nullptr;
  }
  if (!w->context_) {
    error = std::string("no OpenGL 3.3 core or OpenGL ES 3.0 context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // Without vsync the loop's own cap paces the frames.
  if (SDL_GL_SetSwapInterval(config.vsync ? 1 : 0) != 0 && config.vsync) log::debug("vsync is not available");
  return w;
}

// The context goes before its window, and the null tests cover a window abandoned halfway through
// open.
SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void SdlWindow::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void SdlWindow::windowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void SdlWindow::setFullScreen(bool on) {
  if (on == fullScreen_) return;
  // Desktop full screen keeps the display's current mode instead of switching its resolution. On
  // failure the flag stays as it was, so the next request tries again.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::error(std::string("full screen could not be switched: ") + SDL_GetError());
    return;
  }
  fullScreen_ = on;
}

void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace brio
