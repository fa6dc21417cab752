// Frame cost of the real renderer at 1280x720 on the offscreen SDL driver (Mesa's software
// renderer here) for a level-sized scene: a 200-segment track, a bike-sized group of 30 meshes
// and 40 UI elements over the sky. Target: at most 8 ms median per frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/runtime/engine_world.h"
#include "engine/settings/open_settings.h"
#include "engine/gl/gl_renderer.h"
#include "engine/runtime/frame_loop.h"
#include "engine/ui/ui_system.h"
#include "engine/window/sdl_window.h"
#include "platform/scene.h"
#include "platform/scenes.h"
#include "platform/settings.h"

namespace brio {
namespace {

namespace fs = std::filesystem;

// The process id in the directory name keeps two benchmark processes from sharing it. The
// build.json written here lists no scenes, so the objects drawn come from buildLevel.
std::string emptyContent() {
  fs::path dir = fs::temp_directory_path() / ("brio-bench-content-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "build.json") << R"({"scenes": []})";
  return dir.string();
}

template <class T>
T& addTo(SceneObject& o) {
  return *o.add<T>();
}

void buildLevel(Scene& scene) {
  SceneObject& camera = scene.create("Camera");
  camera.setTag("MainCamera");
  camera.transform().setPosition({20, 3, -14});
  addTo<Camera>(camera);
  SceneObject& sun = scene.create("Sun");
  sun.transform().setEuler({50, -30, 0});
  addTo<Light>(sun);

  std::vector<Vec2> profile;
  // The loop includes 200, so 201 points bound 200 segments; at 1.5 apart, x runs from 0 to 300.
  for (int i = 0; i <= 200; ++i) {
    float x = static_cast<float>(i) * 1.5f;
    // A swell of height 2 repeats about every 42 units and a ripple of 0.4 about every 10.5, which
    // keeps the height within 2.4 of zero.
    profile.push_back({x, 2 * std::sin(x * 0.15f) + std::sin(x * 0.6f) * 0.4f});
  }
  SceneObject& track = scene.create("Track");
  auto& trackRenderer = addTo<MeshRenderer>(track);
  trackRenderer.primitive = PrimitiveType::None;
  trackRenderer.material().setColor({0.45f, 0.4f, 0.35f, 1});
  trackRenderer.material().setTexture("_MainTex", {"texture", "Checker"});
  trackRenderer.setMesh(std::make_shared<Mesh>(meshes::trackProfile(profile, 6, 3)));

  const PrimitiveType kinds[] = {PrimitiveType::Box, PrimitiveType::Cylinder, PrimitiveType::Sphere,
                                 PrimitiveType::Capsule, PrimitiveType::Torus};
  SceneObject& bike = scene.create("Bike");
  bike.transform().setPosition({20, 4, 0});
  for (int i = 0; i < 30; ++i) {
    SceneObject& part = scene.create("Part" + std::to_string(i));
    part.transform().setParent(&bike.transform(), false);
    // Six columns by five rows: part 13 is in column 1 and row 2, so it sits at (-0.5, 0.5, 0)
    // relative to the bike.
    part.transform().setLocalPosition({static_cast<float>(i % 6) * 0.3f - 0.8f, static_cast<float>(i / 6) * 0.25f, 0});
    auto& r = addTo<MeshRenderer>(part);
    r.primitive = kinds[i % 5];
    r.size = {0.4f, 0.3f, 0.3f};
    // Red climbs by 0.02 a part, from 0.2 to 0.78, so no two parts share a colour.
    r.material().setColor({0.2f + 0.02f * static_cast<float>(i), 0.3f, 0.8f, 1});
  }

  SceneObject& canvas = scene.create("Canvas");
  addTo<Canvas>(canvas);
  for (int i = 0; i < 40; ++i) {
    SceneObject& e = scene.create("Ui" + std::to_string(i));
    e.transform().setParent(&canvas.transform(), false);
    auto& rt = addTo<RectTransform>(e);
    // Equal anchors pin the element to one point, and sizeDelta then gives its size. Eight columns
    // by five rows cover the screen: element 13 is in column 5 and row 1, anchored at (0.685,
    // 0.3).
    rt.anchorMin = rt.anchorMax = {static_cast<float>(i % 8) / 8 + 0.06f, static_cast<float>(i / 8) / 5 + 0.1f};
    rt.sizeDelta = {140, 60};
    if (i % 2 == 0) {
      auto& image = addTo<Image>(e);
      image.color = {1, 1, 1, 0.8f};
      // The even elements are images, split evenly between the two types: 0, 4, 8 and so on are
      // Filled, 2, 6, 10 and so on Simple.
      image.imageType = i % 4 == 0 ? ImageType::Filled : ImageType::Simple;
      image.fillAmount = 0.7f;
    } else {
      auto& text = addTo<Text>(e);
      text.text = "Score 12345";
      text.fontSize = 24;
    }
  }
}

void BM_FrameAt1280x720(benchmark::State& state) {
  // The last argument 0 keeps a driver already set in the environment. This has to come before the
  // window is opened.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string content = emptyContent();
  {
    EngineWorld world(makeMemorySettings(), content);
    world.device().setScreenSize(1280, 720);
    SdlWindow::Config config;
    // With vsync on, a frame could wait for the display and the wait would be timed as rendering.
    config.vsync = false;
    std::string error;
    auto window = SdlWindow::open(config, error);
    if (!window) {
      state.SkipWithError(error.c_str());
      return;
    }
    UiSystem ui(world);
    auto renderer = GlRenderer::create(world, *window, ui, {content, content}, error);
    if (!renderer) {
      state.SkipWithError(error.c_str());
      return;
    }
    world.addSystem(&ui);
    world.addSystem(renderer.get());
    buildLevel(world.scenes().active());
    FrameLoop loop(world);
    loop.tick(1.0f / 60);  // uploads meshes, bakes nothing more
    // Waits for the warm-up frame's GL work, so that none of it is charged to the first timed
    // frame.
    glFinish();
    for (auto _ : state) {
      loop.tick(1.0f / 60);
      // GL calls may return before the drawing is done; without this wait the loop could time
      // little more than the issuing of commands.
      glFinish();
    }
    // The world was given plain pointers to both systems, so they are taken out while they still
    // exist. The renderer is then destroyed while the window is still open.
    world.removeSystem(renderer.get());
    world.removeSystem(&ui);
    renderer.reset();
    world.scenes().unloadActive();
  }
  fs::remove_all(content);
}
// Wall time is reported because the benchmark's CPU time covers just the calling thread by
// default, and a software renderer may draw on others.
BENCHMARK(BM_FrameAt1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace brio
