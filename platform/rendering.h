#pragma once
// Rendering: meshes, materials, cameras, the sun, global shader values, screen capture and the
// immediate-mode GUI.
//
// Every frame the renderer draws, for each enabled camera in depth order: the sky, then every
// enabled MeshRenderer on an active object (lit by the first enabled Light and the ambient
// colour, fogged with distance), then the UI and the GUI labels over the last camera. Behaviours
// on a camera's object get onPreCull and onPreRender before it draws; every live behaviour gets
// onGui after the UI, where it may call Rendering::label.
//
// Global shader floats reach every material. The lit shader bends the world with distance d in
// front of the camera beyond "_Dist": x += "_CurvatureX"·d², y -= "_CurvatureY"·d² (d in metres,
// so 0.002 bends a point 50 m away by 5 m). The sky material turns by its "_Rotation" (degrees).
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/describe.h"
#include "platform/math.h"
#include "platform/ui.h"

namespace brio {

class World;

// Triangles with per-vertex normals and texture coordinates. Indices run in threes; seen from
// outside, each triangle's normal is (b − a) × (c − a). The indices from `sideStart` on make the
// mesh's side part (a track's walls), drawn with the material's side texture when it has one.
struct Mesh {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<uint32_t> indices;
  size_t sideStart = SIZE_MAX;  // no side part
  size_t triangleCount() const { return indices.size() / 3; }
};

// Tube and Lathe are shaped by their renderer's `paths` and `profile` instead of a size alone.
enum class PrimitiveType { None, Box, Sphere, Cylinder, Capsule, Plane, Torus, Tube, Lathe };

namespace meshes {
// Centred on the origin; round shapes have their axis along Y.
Mesh box(Vec3 size);
Mesh sphere(float radius, int segments = 24);
Mesh cylinder(float radius, float height, int segments = 24);
// `height` is the whole length, caps included.
Mesh capsule(float radius, float height, int segments = 24);
// In the XZ plane, facing +Y.
Mesh plane(Vec2 size);
// A ring of radius `radius` around Y with a tube of radius `tube`: a tyre.
Mesh torus(float radius, float tube, int rings = 32, int sides = 12);
// The primitive fitted to `size`: box as is; sphere of diameter size.x; cylinder and capsule of
// diameter size.x and height size.y; plane size.x by size.z; torus of outer diameter size.x and
// tube diameter size.y. Round shapes are cut into `segments` around (0: 24; else 4 to 64).
// Tube and Lathe give an empty mesh here: they need their paths or profile.
Mesh primitive(PrimitiveType type, Vec3 size, int segments = 0);
// A round tube of `radius` along each polyline of `paths` (at least two points each), its ends
// capped; the rings at inner points lie across the mean of the two segments meeting there, so a
// path sampled along a curve bends smoothly. Cut into `segments` around (4 to 64).
Mesh tube(const std::vector<std::vector<Vec3>>& paths, float radius, int segments = 16);
// `profile` (x: distance from the Y axis, y: height) turned about Y through `sweep` degrees
// centred on +Z (360: all the way round). Normals are smooth along the profile except where a
// point is repeated, which makes a sharp edge there. Order the profile from bottom to top with
// the solid on the axis side.
Mesh lathe(const std::vector<Vec2>& profile, int segments = 24, float sweep = 360);
// A side-view track: the profile polyline (x along the track, y up) extruded across Z from
// −width/2 to +width/2 as a top surface, with a front wall facing the camera down to `depth`
// below the lowest point and a wall closing each end down to the same depth; the walls are the
// side part, the two end walls its last kTrackEndIndices indices. Texture u runs along the track
// in metres.
Mesh trackProfile(const std::vector<Vec2>& profile, float width, float depth);
constexpr size_t kTrackEndIndices = 12;
}  // namespace meshes

// RGBA pixels, 8 bits a channel, rows from the bottom up.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

namespace textures {
Pixels solid(Color c);
// `size` pixels square in cells × cells squares.
Pixels checker(int size, int cells, Color a, Color b);
Pixels verticalGradient(int height, Color bottom, Color top);
// Procedural surfaces, `size` pixels square, each repeating seamlessly and the same for the same
// seed. Tarmac, concrete, metal, corrugated sheet, stone and water are grey (the material's colour
// tints them); grass, wood (crate planks in a frame), earth and planks (deck boards along u)
// carry their own colours.
Pixels asphalt(int size, uint32_t seed);
Pixels grass(int size, uint32_t seed);
Pixels concrete(int size, uint32_t seed);
Pixels wood(int size, uint32_t seed);
Pixels metal(int size, uint32_t seed);
Pixels corrugated(int size, uint32_t seed);
Pixels earth(int size, uint32_t seed);
Pixels stone(int size, uint32_t seed);
Pixels planks(int size, uint32_t seed);
Pixels water(int size, uint32_t seed);
// The surfaces above at 128 pixels by their names ("Asphalt", "Grass", "Concrete", "Wood",
// "Metal", "Corrugated", "Earth", "Stone", "Planks", "Water"), made once a process on first use;
// null for other names.
const Pixels* builtIn(std::string_view name);
}  // namespace textures

// Named float, colour and texture properties read by a shader: "Lit" (the sun, ambient, fog and
// the world bend; "_Color", "_MainTex"), "Unlit" ("_Color", "_MainTex") or "Sky" ("_Tint",
// "_Rotation", "_MainTex"; without a texture a vertical gradient from "_Tint" overhead to
// "_Horizon" (when unset, "_Tint" paled) and below the horizon to "_Below" (when unset, "_Tint"
// darkened)).
class Material {
 public:
  std::string shader = "Lit";

  void setFloat(std::string_view name, float value);
  // 0 when unset.
  float getFloat(std::string_view name) const;
  bool hasFloat(std::string_view name) const;
  void setColor(std::string_view name, Color value);
  // White when unset.
  Color getColor(std::string_view name) const;
  bool hasColor(std::string_view name) const;
  void unsetColor(std::string_view name);
  void setTexture(std::string_view name, AssetRef texture);
  // Empty when unset.
  AssetRef getTexture(std::string_view name) const;

  Color color() const { return getColor("_Color"); }
  void setColor(Color c) { setColor("_Color", c); }

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, AssetRef, std::less<>> textures_;
};

// A material several renderers draw with, kept on a scene or template object: a change to it
// (a tint, a texture) shows on every renderer that names it. Made from `shader`, `color` and
// `texture` when it is created.
class SharedMaterial : public Component {
 public:
  std::string shader = "Lit";
  Color color;
  AssetRef texture;

  Material& material() { return material_; }
  const Material& material() const { return material_; }

  static void describe(Describe<SharedMaterial>& d);

 protected:
  void onCreate() override;

 private:
  Material material_;
};

// Draws a mesh at its object's pose (for moving bodies, interpolated between physics steps).
// The mesh is the primitive fitted to `size` unless code sets one. The renderer draws with
// `sharedMaterial` while that exists, else with its own material, made from `shader`, `color`,
// `texture`, `tiling` ("_Tiling"), `sideTexture` ("_SideTex") and `sideColor` ("_SideColor")
// when it is created. The lit colour is "_Color" times "_TintColor" (white when unset).
//
// A `tiling` above 0 lays the texture over the world once every `tiling` metres, projected along
// each face's main axis, instead of by the mesh's own coordinates: for still scenery of any size
// (on a moving object the texture would slide). With a side texture, the mesh's side part (a
// track's walls) shows it tinted by `sideColor`, the rest the main texture.
class MeshRenderer : public Component {
 public:
  PrimitiveType primitive = PrimitiveType::Box;
  Vec3 size = Vec3::one();
  std::string shader = "Lit";
  Color color;
  AssetRef texture;
  float tiling = 0;
  AssetRef sideTexture;
  Color sideColor;
  Ref<SharedMaterial> sharedMaterial;
  // How finely a round primitive is cut (0: the primitive's default); coarser for far scenery.
  int32_t segments = 0;
  // Tube: the polylines its tube of diameter size.x follows. Lathe: the profile it turns
  // (meshes::lathe) through `sweep` degrees.
  std::vector<std::vector<Vec3>> paths;
  std::vector<Vec2> profile;
  float sweep = 360;

  Material& material() { return sharedMaterial ? sharedMaterial->material() : material_; }
  const Material& material() const { return sharedMaterial ? sharedMaterial->material() : material_; }
  // Null when the primitive is None and no mesh was set.
  const Mesh* mesh() const;
  void setMesh(std::shared_ptr<const Mesh> mesh);
  // Bumped when the mesh changes, so the renderer knows to upload it again.
  uint64_t meshVersion() const { return meshVersion_; }

  static void describe(Describe<MeshRenderer>& d);

 protected:
  void onCreate() override;

 private:
  Material material_;
  mutable std::shared_ptr<const Mesh> mesh_;
  mutable uint64_t meshVersion_ = 0;
};

// A perspective camera looking along its object's +Z. The main camera is the first enabled one
// tagged "MainCamera" (else the first enabled one) on an active object of the active scene.
//
// With a `targetTexture` name the camera draws, before the screen's cameras, into a picture of
// `targetSize` pixels that UI images and materials show as "texture/NAME" (a model turning in a
// menu's card) instead of onto the screen; its background colour keeps its alpha there, so a
// clear background lets the card show through. Such a camera is never the main one.
class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool allowHDR = false;
  // Drawn first: the sky (Rendering::skybox) or a plain background colour.
  bool clearToSky = true;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  // Cameras draw in increasing depth.
  float depth = 0;
  std::string targetTexture;
  Vec2 targetSize{512, 256};

  // The enabled camera tagged "MainCamera" on an active object, else the first such camera.
  static Camera* main(World& world);
  // Screen pixels (origin bottom-left) and the distance in front of the camera.
  Vec3 worldToScreenPoint(Vec3 world) const;

  static void describe(Describe<Camera>& d);

 protected:
  // A live camera is on its world's list, so drawing never searches the scene for cameras.
  void onActivate() override;
  void onDeactivate() override;
};

// The sun: a directional light shining along its object's +Z.
class Light : public Component {
 public:
  Color color{1, 0.96f, 0.9f, 1};
  float intensity = 1;

  static void describe(Describe<Light>& d);
};

// The air and sky of a scene: while it is active, the world's rendering takes its ambient light,
// fog and sky colours (what they were before comes back when it is deactivated). Cameras that
// clear to the sky show the gradient; set the fog colour near the horizon's so that distant
// things melt into it.
class Atmosphere : public Component {
 public:
  Color ambient{0.45f, 0.47f, 0.52f, 1};
  bool fog = true;
  Color fogColor{0.62f, 0.74f, 0.86f, 1};
  float fogStart = 60, fogEnd = 400;
  Color skyTop{0.36f, 0.58f, 0.86f, 1};
  Color skyHorizon{0.71f, 0.81f, 0.94f, 1};
  Color skyBelow{0.18f, 0.29f, 0.43f, 1};

  static void describe(Describe<Atmosphere>& d);

 protected:
  void onActivate() override;
  void onDeactivate() override;

 private:
  struct Saved {
    Color ambient, fogColor, skyTop, skyHorizon, skyBelow;
    bool fog = true, hadHorizon = false, hadBelow = false;
    float fogStart = 0, fogEnd = 0;
  };
  Saved saved_;
};

// A soft shadow under a moving thing (a bike, its rider) on the lit meshes below it: a capsule
// from `center` − `length`/2 to `center` + `length`/2 along its object's forward (+Z), `radius`
// wide, cast straight down (where a bike in the air will land). It takes `strength` (0..1) of
// the sunlight from what lies just below, widens and fades with height and is gone `fadeHeight`
// metres up. Meshes under the same root object as a shadow receive none, so a bike does not
// shade itself. The window draws the first four enabled ones on active objects.
class BlobShadow : public Component {
 public:
  static constexpr int kMaxDrawn = 4;
  Vec3 center;
  float length = 0;
  float radius = 0.5f;
  float strength = 0.6f;
  float fadeHeight = 6;

  // The capsule's ends in the world.
  void axis(Vec3& from, Vec3& to) const;

  static void describe(Describe<BlobShadow>& d);
};

// How GUI labels look.
struct GuiStyle {
  int fontSize = 14;  // pixels
  Color textColor{1, 1, 1, 1};
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool operator==(const GuiStyle&) const = default;

  static void describe(Describe<GuiStyle>& d) {
    d.field("fontSize", &GuiStyle::fontSize).field("textColor", &GuiStyle::textColor).field("alignment", &GuiStyle::alignment);
  }
};
// A look for the whole immediate GUI; a behaviour may carry one in data and install it.
struct GuiSkin {
  GuiStyle label;
  bool operator==(const GuiSkin&) const = default;

  static void describe(Describe<GuiSkin>& d) { d.field("label", &GuiSkin::label); }
};

struct GuiLabel {
  Rect rect;  // pixels from the top-left corner of the screen, y down, as immediate GUIs use
  std::string text;
  GuiStyle style;
};

struct ScreenCapture {
  std::string path;
  int superSize = 1;
};

// The rendering service of a world, found as world().service<Rendering>(). Both the window's
// renderer and the headless one keep this state; only the window draws it.
class Rendering {
 public:
  virtual ~Rendering() = default;

  // Process-wide shader values ("_CurvatureX"...); 0 when unset.
  void setGlobalFloat(std::string_view name, float value);
  float globalFloat(std::string_view name) const;

  // Textures are found by name: first those defined here ("White" and "Checker" always are),
  // then the built-in surfaces of textures::builtIn, then content/textures/NAME.png. A missing or unreadable file is logged with its path and
  // drawn as a magenta checker.
  void defineTexture(std::string name, Pixels pixels);
  const Pixels* definedTexture(std::string_view name) const;
  // Bumped by every defineTexture, so a renderer knows to upload again.
  uint64_t textureVersion() const { return textureVersion_; }

  Material& skybox() { return skybox_; }
  Color ambientLight{0.45f, 0.47f, 0.52f, 1};
  bool fog = true;
  Color fogColor{0.62f, 0.74f, 0.86f, 1};
  float fogStart = 60, fogEnd = 400;  // metres from the camera

  // Saves the next frame, UI included, as a PNG file enlarged `superSize` times in each
  // direction. A relative path lies in the data directory; one with a ".." part is refused with
  // a log line. Headless: recorded, not written.
  void captureScreenshot(std::string path, int superSize = 1);
  const std::vector<ScreenCapture>& pendingCaptures() const { return captures_; }

  // Immediate-mode GUI: call from onGui; the labels of one frame are drawn after the UI.
  GuiSkin skin;
  void label(Rect rect, std::string text);
  void label(Rect rect, std::string text, const GuiStyle& style);
  const std::vector<GuiLabel>& guiLabels() const { return labels_; }

 protected:
  Rendering();
  std::vector<ScreenCapture> takeCaptures() { return std::move(captures_); }
  void clearGui() { labels_.clear(); }

 private:
  std::map<std::string, float, std::less<>> globals_;
  std::map<std::string, Pixels, std::less<>> textures_;
  uint64_t textureVersion_ = 0;
  Material skybox_;
  std::vector<ScreenCapture> captures_;
  std::vector<GuiLabel> labels_;
};

}  // namespace brio

BRIO_ENUM_NAMES(brio::PrimitiveType, {"None", brio::PrimitiveType::None}, {"Box", brio::PrimitiveType::Box},
                {"Sphere", brio::PrimitiveType::Sphere}, {"Cylinder", brio::PrimitiveType::Cylinder},
                {"Capsule", brio::PrimitiveType::Capsule}, {"Plane", brio::PrimitiveType::Plane},
                {"Torus", brio::PrimitiveType::Torus}, {"Tube", brio::PrimitiveType::Tube},
                {"Lathe", brio::PrimitiveType::Lathe});
