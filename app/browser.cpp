#include "app/browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <memory>

#include "app/session.h"
#include "engine/gl/gl_renderer.h"
#include "engine/runtime/application_focus.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scenes.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace brio {
namespace {

struct BrowserRun {
  Options options;
  std::unique_ptr<Session> session;
  double lastMs = 0;
  Vec3 tilt;  // the page's last reading of the device's motion sensor, in g
  bool hasTilt = false;  // whether the page has given a reading at all
  bool interrupted = false;  // hidden, blurred, frozen or under the turn-your-phone notice
  bool stillFrameDrawn = false;  // the one frame drawn after an interruption (the pause menu)
};
BrowserRun* g_run = nullptr;  // lives as long as the page

// The 3D scene starts at about this many device pixels per CSS pixel: sharp on a phone, without
// filling every pixel of a ratio-3 screen.
constexpr double kStartPixelsPerCssPixel = 1.5;
// The browser paces frames to the display, so the time between frames is the measure; against
// this budget a median below 50 fps lowers the scale and one above 75 fps (a fast display with
// time to spare) raises it.
constexpr double kFrameBudgetSeconds = 1.0 / 45;

void startRenderScale(BrowserRun& run) {
  GlRenderer* renderer = run.session->backends().glRenderer();
  if (!renderer) return;
  const double fixed = run.options.renderScale;
  renderer->renderScale().set(static_cast<float>(fixed > 0 ? fixed : kStartPixelsPerCssPixel / emscripten_get_device_pixel_ratio()));
}

void adaptRenderScale(BrowserRun& run, double frameSeconds) {
  GlRenderer* renderer = run.session->backends().glRenderer();
  if (!renderer || run.options.renderScale > 0) return;
  RenderScale& scale = renderer->renderScale();
  const float before = scale.value();
  scale.adapt(frameSeconds, kFrameBudgetSeconds);
  if (scale.value() != before) log::debug("render scale " + text::fromFloat(scale.value()));
}

void frame() {
  BrowserRun& run = *g_run;
  if (!run.session) {
    // The saved progress is read back from the browser's storage before the store opens.
    if (!EM_ASM_INT({ return Module.brioStorageReady ? 1 : 0; })) return;
    int status = 0;
    run.session = Session::start(run.options, status);
    if (!run.session) {
      emscripten_cancel_main_loop();
      EM_ASM({ if (Module.brioFailed) Module.brioFailed(); });
      return;
    }
    run.lastMs = emscripten_get_now();
    startRenderScale(run);
    EM_ASM({ if (Module.brioStarted) Module.brioStarted(); });
  }
  // Interrupted, the game draws one more frame (a ride shows its pause menu) and then stands
  // still: menus do not move on behind the notice or in a background tab.
  if (run.interrupted && run.stillFrameDrawn) {
    run.lastMs = emscripten_get_now();
    return;
  }
  run.stillFrameDrawn = run.interrupted;
  run.session->world().input().setAcceleration(run.tilt);
  run.session->world().input().setHasAccelerometer(run.hasTilt);
  double now = emscripten_get_now();
  const double seconds = (now - run.lastMs) / 1000.0;
  // A hidden tab gets no frames; the frame after it is capped by the loop like any slow one, and
  // tells nothing about the frame rate.
  run.session->loop().tick(static_cast<float>(seconds));
  if (!run.interrupted && seconds < 1) adaptRenderScale(run, seconds);
  run.lastMs = now;
  // "Quit": the game stops and the page shows that it has.
  if (run.session->world().device().quitRequested()) {
    emscripten_cancel_main_loop();
    EM_ASM({ if (Module.brioQuit) Module.brioQuit(); });
  }
}

}  // namespace

bool inBrowser() { return true; }

// The page's motion-sensor readings (see tools/web/page.html), where the browser gives them.
extern "C" EMSCRIPTEN_KEEPALIVE void brio_tilt(float x, float y, float z) {
  if (!g_run) return;
  g_run->tilt = {x, y, z};
  g_run->hasTilt = true;
}

// The page's word that the game was interrupted or may go on (see tools/web/page.html).
extern "C" EMSCRIPTEN_KEEPALIVE void brio_interrupted(int interrupted) {
  if (!g_run) return;
  g_run->interrupted = interrupted != 0;
  g_run->stillFrameDrawn = false;
  if (g_run->session) setApplicationFocus(g_run->session->world(), !g_run->interrupted);
}

// The page's word that the canvas lost its WebGL context, or got it back (see tools/web/page.html);
// the page counts a lost context as an interruption, so the ride waits in its pause menu.
extern "C" EMSCRIPTEN_KEEPALIVE void brio_graphics(int restored) {
  GlRenderer* renderer = g_run && g_run->session ? g_run->session->backends().glRenderer() : nullptr;
  if (!renderer) return;
  if (!restored) {
    renderer->contextLost();
    return;
  }
  std::string error;
  if (!renderer->contextRestored(error)) log::error("the graphics could not be made again: " + error);
}

// For the page and its test: an integer of the settings store, -1 before the game started.
extern "C" EMSCRIPTEN_KEEPALIVE int brio_stored_int(const char* key) {
  if (!g_run || !g_run->session) return -1;
  return g_run->session->world().settings().getInt(key, -1);
}

// For the page's test: the frames ticked and the game clock, which stand still while interrupted
// and paused.
extern "C" EMSCRIPTEN_KEEPALIVE double brio_frames() {
  return g_run && g_run->session ? static_cast<double>(g_run->session->world().time().frameCount()) : -1;
}
extern "C" EMSCRIPTEN_KEEPALIVE double brio_game_time() {
  return g_run && g_run->session ? g_run->session->world().time().time() : -1;
}

// For the page's test: the width of the screen the game lays itself out on, in device pixels.
extern "C" EMSCRIPTEN_KEEPALIVE double brio_screen_width() {
  return g_run && g_run->session ? g_run->session->world().device().screenWidth() : -1;
}

// For the page's test: the share of the screen's size the 3D scene is drawn at.
extern "C" EMSCRIPTEN_KEEPALIVE double brio_render_scale() {
  GlRenderer* renderer = g_run && g_run->session ? g_run->session->backends().glRenderer() : nullptr;
  return renderer ? renderer->renderScale().value() : -1;
}

// For the page's test, which taps where a player would: the active scene's name, and the centre of
// an active, touchable button of this name in page pixels from the top left (-1 when none).
extern "C" EMSCRIPTEN_KEEPALIVE const char* brio_active_scene() {
  static std::string name;
  name = g_run && g_run->session ? g_run->session->world().scenes().activeName() : "";
  return name.c_str();
}

// For the page's test: how far along the track the bike is, in metres; NaN without a bike.
extern "C" EMSCRIPTEN_KEEPALIVE double brio_bike_x() {
  if (!g_run || !g_run->session) return NAN;
  SceneObject* bike = g_run->session->world().scenes().active().findWithTag("Player");
  return bike ? bike->transform().position().x : NAN;
}

namespace {
double buttonPoint(const char* name, bool y) {
  if (!g_run || !g_run->session) return -1;
  World& world = g_run->session->world();
  for (const auto& o : world.scenes().active().objects()) {
    if (o->destroyed() || o->name() != name || !o->activeInHierarchy()) continue;
    Graphic* g = o->get<Graphic>();
    if (!g || !g->catchesTouches || !g->rectTransform()) continue;
    Vec2 at = g->rectTransform()->screenRect().center();
    // The canvas is the page's safe area, which may leave room for a notch.
    const double left = EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().left; });
    const double top = EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().top; });
    const double width = EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().width; });
    const double height = EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().height; });
    const Device& device = world.device();
    return y ? top + (device.screenHeight() - at.y) * height / device.screenHeight()
             : left + at.x * width / device.screenWidth();
  }
  return -1;
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE double brio_button_x(const char* name) { return buttonPoint(name, false); }
extern "C" EMSCRIPTEN_KEEPALIVE double brio_button_y(const char* name) { return buttonPoint(name, true); }

namespace {
// Each line at the console's own level, so that the browser's filters show what matters.
void logToConsole(log::Level level, std::string_view line) {
  const std::string text(line);
  switch (level) {
    case log::Level::Debug: EM_ASM({ console.debug(UTF8ToString($0)); }, text.c_str()); break;
    case log::Level::Info: EM_ASM({ console.info(UTF8ToString($0)); }, text.c_str()); break;
    default: EM_ASM({ console.error(UTF8ToString($0)); }, text.c_str()); break;
  }
}
}  // namespace

int runInBrowser(const Options& options) {
  log::setSink(logToConsole);
  g_run = new BrowserRun;
  g_run->options = options;
  // IndexedDB behind the data folder: it outlives reloads, and the page writes it back while the
  // game runs (see tools/web/page.html). A browser that refuses it leaves the game playable.
  EM_ASM({
    FS.mkdir('/data');
    try {
      FS.mount(IDBFS, {}, '/data');
    } catch (e) {
      Module.brioStorageReady = true;
      Module.brioStorageRefused = String(e);
      return;
    }
    FS.syncfs(true, function(err) {
      if (err) Module.brioStorageRefused = String(err);
      Module.brioStorageReady = true;
    });
  });
  emscripten_set_main_loop(frame, 0, 1);
  return 0;
}

}  // namespace brio

#else

namespace brio {

bool inBrowser() { return false; }
int runInBrowser(const Options&) { return 1; }

}  // namespace brio

#endif
