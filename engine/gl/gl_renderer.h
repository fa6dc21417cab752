#pragma once
// The window's renderer: OpenGL 3.3 core (or ES 3.0) through libepoxy. Draws each camera's sky,
// meshes and particles, then the UI and the GUI labels, writes requested screenshots and
// presents the frame.
#include "engine/gl/gl_api.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gl/blob_shadows.h"
#include "engine/gl/draw_stats.h"
#include "engine/gl/font.h"
#include "engine/gl/mat4.h"
#include "engine/gl/particle_pass.h"
#include "engine/gl/program.h"
#include "engine/gl/scene_target.h"
#include "engine/gl/static_batches.h"
#include "engine/gl/texture_store.h"
#include "engine/gl/ui_batch.h"
#include "engine/render/render_hooks.h"
#include "engine/render/render_scale.h"
#include "engine/ui/ui_system.h"
#include "engine/window/sdl_window.h"
#include "platform/rendering.h"
#include "engine/runtime/engine_world.h"

namespace brio {

class GlRenderer final : public WorldSystem, public Rendering {
 public:
  struct Paths {
    std::string content;  // textures/ and fonts/ below it
    std::string data;     // where relative screenshot paths go
    bool writes = true;   // false: the data folder belongs to another copy; nothing is written
  };
  // Null with `error` set when a shader does not build or the default font cannot be read.
  static std::unique_ptr<GlRenderer> create(World& world, SdlWindow& window, const UiSystem& ui, Paths paths,
                                            std::string& error);
  ~GlRenderer() override;

  void render() override;
  // Draws the current state into the bound framebuffer of this size, the 3D scene at `scale` of it.
  void drawFrame(int width, int height, float scale);

  // The scale the window's frames draw their 3D scene at; screenshots draw it whole.
  RenderScale& renderScale() { return scale_; }
  // What the last drawn frame sent to the GPU.
  const gl::DrawStats& lastFrameStats() const { return stats_; }

  // A lost context (a browser may take it back at any time) drops every GPU object; until it
  // is restored nothing is drawn. Restoring makes the programs and the default font again, and
  // meshes, batches, textures and fonts as they are next drawn, all from their sources. False
  // with `error` set when a shader or the font does not build.
  void contextLost();
  bool contextRestored(std::string& error);

  // The default font: DejaVu Sans.
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

 private:
  struct GpuMesh {
    Ref<Component> owner;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    GLsizei sideStart = 0;  // where the side part's indices begin; count when there is none
    uint64_t version = 0;
    Vec3 lo, hi;  // bounds in the mesh's own space
  };
  // The mesh shader's variants, by what reaches a draw: the sun, a blob shadow (only with the
  // sun), the fog, a texture.
  static constexpr int kLit = 1, kShadowed = 2, kFogged = 4, kTextured = 8, kLitVariants = 16;
  struct LitProgram {
    gl::Program program;
    GLint model = -1, normal = -1, color = -1, tiling = -1;
  };
  // The variant for a draw whose depths in front of the camera run from `nearest` to `farthest`.
  int variantFor(bool lit, bool shadowed, bool textured, float farthest) const;
  // One draw of the 3D pass: a merged batch, or a mesh on its own with its pose and look.
  struct Draw {
    float depth = 0;  // nearest, in front of the camera
    int variant = 0;
    const gl::StaticBatches::Batch* batch = nullptr;
    GpuMesh* mesh = nullptr;
    DrawPose pose;
    gl::Mat4 world;
    gl::MeshLook look;
  };
  // Everything that lives in the GL context.
  struct Gpu {
    Gpu(const Rendering& rendering, std::string textureDir) : textures(rendering, std::move(textureDir)) {}
    ~Gpu();
    LitProgram lit[kLitVariants];
    gl::Program sky[2];  // untextured, textured
    gl::ParticlePass particles;
    gl::UiBatch batch;
    gl::TextureStore textures;
    gl::SceneTarget sceneTarget;
    std::map<std::string, gl::SceneTarget, std::less<>> cameraTargets;  // by target texture
    gl::StaticBatches batches;
    GLuint emptyVao = 0;
    // The last presented frame's fence: a frame waits for the one before it, so a driver that
    // does not block on swap (offscreen, vsync off) cannot pile up frames without end.
    GLsync inFlight = nullptr;
    std::unordered_map<const Component*, GpuMesh> meshes;
    std::unique_ptr<gl::Font> defaultFont;
    std::map<std::string, std::unique_ptr<gl::Font>, std::less<>> fonts;  // null: failed, reported
  };
  GlRenderer(World& world, SdlWindow& window, const UiSystem& ui, Paths paths);
  bool init(std::string& error);
  GpuMesh* gpuMesh(const MeshRenderer& renderer);
  static void releaseMesh(GpuMesh& m);
  // One camera's sky, meshes and particles into the bound framebuffer.
  void drawCamera(const Camera& camera, float aspect, float alpha);
  // Every camera with a target texture into its picture.
  void drawTargetCameras(const std::vector<Camera*>& cameras);
  void drawSky(const Camera& camera, float aspect);
  void drawMeshes(const Camera& camera, float aspect, bool transparent);
  void drawUi(int width, int height);
  // `cornerRadius` in pixels.
  void drawImage(const Image& image, Rect pixels, float cornerRadius);
  const gl::Font* font(const AssetRef& name);
  void capture(const ScreenCapture& request, int width, int height);

  World& world_;
  SdlWindow& window_;
  const UiSystem& ui_;
  Paths paths_;
  gl::BlobShadows shadows_;
  std::vector<Draw> draws_;  // kept between passes to spare allocations
  gl::DrawStats stats_;
  RenderScale scale_;
  std::unique_ptr<Gpu> gpu_;  // null while the context is lost
};

}  // namespace brio
