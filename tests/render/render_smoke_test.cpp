// Draws a small scene with the real renderer (offscreen SDL, Mesa), captures it and checks what
// must be visible: a lit box, a track piece, a text label, a half-filled image and the
// placeholder of a missing texture. The PNGs stay in the build folder for a look.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include "platform/scenes.h"
#include "render/gl_world.h"

namespace brio {
namespace {

using test::GlWorld;
using test::Picture;

// Loads this JSON scene into a 640x360 window, captures frames and samples their pixels at places
// computed from the camera's projection or from the UI rectangles. The fixture owns the window and
// world, so each test starts from a newly loaded scene, and what it changes on the renderer or a
// material stays in force for its later captures. Tests that compare two pictures therefore take
// the reference before making the change. Picture rows count from the bottom, as do the projected
// points and UI rectangles.
constexpr const char* kScene = R"({"objects": [
  {"id": 1, "name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 1.5, -10]},
   "components": [{"type": "Camera", "fieldOfView": 50, "clearToSky": false, "backgroundColor": [0.1, 0.1, 0.1, 1]}]},
  {"id": 2, "name": "Box", "transform": {"position": [-2.5, 1, 0]},
   "components": [{"type": "MeshRenderer", "primitive": "Box", "size": [2, 2, 2], "color": [0.9, 0.1, 0.1, 1]}]},
  {"id": 3, "name": "Track", "transform": {"position": [0.5, -1, 0]},
   "components": [{"type": "MeshRenderer", "primitive": "None", "color": [0.15, 0.8, 0.2, 1]}]},
  {"id": 4, "name": "Lost", "transform": {"position": [0, 4.2, 0]},
   "components": [{"type": "MeshRenderer", "primitive": "Box", "size": [1.5, 1.5, 1.5], "texture": {"asset": "texture/Missing"}}]},
  {"id": 10, "name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}]},
  {"id": 11, "name": "Label", "parent": 10, "components": [
    {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
     "anchoredPosition": [20, -20], "sizeDelta": [500, 100]},
    {"type": "Text", "text": "Brio 42", "fontSize": 72, "color": [1, 1, 1, 1]}]},
  {"id": 12, "name": "Meter", "parent": 10, "components": [
    {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
     "anchoredPosition": [-20, -20], "sizeDelta": [400, 80]},
    {"type": "Image", "color": [0.1, 0.3, 1, 1], "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.5}]}
]})";

class RenderSmoke : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the bodies can use the window
    // and the scene's objects without checking them again.
    ASSERT_TRUE(gl.error().empty()) << gl.error();
    gl.h().writeScene("Scene", kScene);
    ASSERT_TRUE(gl.h().load("Scene")) << gl.h().logText();
    // The scene gives this renderer the primitive "None", so its shape comes from here. The
    // profile points are local: x from -1 to 5 becomes -0.5 to 5.5 in the world, with the object
    // at x 0.5.
    auto* track = gl.h().object("Track").get<MeshRenderer>();
    track->setMesh(std::make_shared<Mesh>(meshes::trackProfile({{-1, 0}, {1, 0.5f}, {3, 1}, {5, 0.2f}}, 4, 1)));
  }

  Picture shoot(const std::string& name, int superSize) {
    Picture p;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this method
    // must return a picture. Callers that depend on the size assert it themselves.
    EXPECT_TRUE(test::screenshot(gl.h(), name, p, superSize));
    return p;
  }

  // The result is in window pixels whatever the capture's superSize, so a caller reading an
  // enlarged picture multiplies x and y by the same factor.
  Vec3 onScreen(Vec3 world) { return Camera::main(gl.world())->worldToScreenPoint(world); }

  GlWorld gl{640, 360};
};

// The colour tests look at which channel dominates and not at exact values, since lighting darkens
// the scene's colours: the box's 0.9 red may fall to just above 0.4 and still pass.
bool reddish(Color c) { return c.r > 0.4f && c.g < 0.2f && c.b < 0.2f; }
bool greenish(Color c) { return c.g > 0.35f && c.r < 0.25f && c.b < 0.25f; }
// The clear colour is unlit, so it can be matched closely; 0.02 is about five steps of an 8-bit
// channel, enough for rounding.
bool background(Color c) { return std::fabs(c.r - 0.1f) < 0.02f && std::fabs(c.g - 0.1f) < 0.02f && std::fabs(c.b - 0.1f) < 0.02f; }

TEST_F(RenderSmoke, DrawsTheLitBoxTrackTextAndHalfFilledImage) {
  Picture p = shoot("render_smoke.png", 1);
  ASSERT_EQ(p.width, 640);
  ASSERT_EQ(p.height, 360);

  Vec3 box = onScreen({-2.5f, 1, -1});  // the face towards the camera
  Color boxColor = p.at(static_cast<int>(box.x), static_cast<int>(box.y));
  EXPECT_TRUE(reddish(boxColor)) << boxColor.r << " " << boxColor.g << " " << boxColor.b;
  // Lit, not flat: the side facing the camera's right turns away from the sun.
  Vec3 side = onScreen({-1.5f, 1, 0});
  // The right side is seen at a steep angle, as a strip about 12 pixels wide: its near edge is 64
  // pixels left of the screen's centre, its middle 58 and its far edge 53. Two pixels to the right
  // of the middle is still on it.
  Color sideColor = p.at(static_cast<int>(side.x) + 2, static_cast<int>(side.y));
  EXPECT_GT(sideColor.r, 0.2f);
  EXPECT_LT(sideColor.r, boxColor.r - 0.2f);

  // The track's front wall, below its profile at x = 3 (the object sits at x 0.5, y -1).
  Vec3 wall = onScreen({3.5f, -1.5f, -2});
  Color wallColor = p.at(static_cast<int>(wall.x), static_cast<int>(wall.y));
  EXPECT_TRUE(greenish(wallColor)) << wallColor.r << " " << wallColor.g << " " << wallColor.b;

  Rect label = gl.h().object("Label").get<RectTransform>()->screenRect();
  // At half the reference resolution the 500x100 label covers about 250x50 pixels. The lower bound
  // shows that glyphs were drawn, and the upper one, half the area, rejects a solid white block.
  int bright = 0, area = 0;
  for (int y = static_cast<int>(label.y); y < static_cast<int>(label.max().y); ++y) {
    for (int x = static_cast<int>(label.x); x < static_cast<int>(label.max().x); ++x, ++area) {
      Color c = p.at(x, y);
      if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) ++bright;
    }
  }
  EXPECT_GT(bright, 300);
  EXPECT_LT(bright, area / 2);

  // The meter spans x 430 to 630 on the screen, so the samples fall at 480 in the filled half and
  // 580 in the empty one. The last two checks, at 532 and 528, pin the fill's edge to within two
  // pixels of the middle.
  Rect meter = gl.h().object("Meter").get<RectTransform>()->screenRect();
  int midY = static_cast<int>(meter.center().y);
  Color filled = p.at(static_cast<int>(meter.x + meter.width * 0.25f), midY);
  Color empty = p.at(static_cast<int>(meter.x + meter.width * 0.75f), midY);
  EXPECT_GT(filled.b, 0.9f);
  EXPECT_LT(filled.r, 0.2f);
  EXPECT_TRUE(background(empty)) << empty.r << " " << empty.g << " " << empty.b;
  EXPECT_TRUE(background(p.at(static_cast<int>(meter.x + meter.width * 0.5f) + 2, midY)));
  EXPECT_FALSE(background(p.at(static_cast<int>(meter.x + meter.width * 0.5f) - 2, midY)));
}

TEST_F(RenderSmoke, AMissingTextureIsReportedAndDrawnAsAPlaceholder) {
  Picture p = shoot("render_missing_texture.png", 1);
  EXPECT_TRUE(gl.h().logged("Missing.png")) << gl.h().logText();
  // The centre of the front face of the 1.5 m box. The face reaches about 31 pixels to each side,
  // so the 21x21 window below stays inside it; 40 of its 441 pixels are enough, as the placeholder
  // need not be plain magenta.
  Vec3 at = onScreen({0, 4.2f, -0.75f});
  int magenta = 0;
  for (int dy = -10; dy <= 10; ++dy) {
    for (int dx = -10; dx <= 10; ++dx) {
      Color c = p.at(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
      if (c.r > 0.5f && c.b > 0.5f && c.g < 0.2f) ++magenta;
    }
  }
  EXPECT_GT(magenta, 40);
}

TEST_F(RenderSmoke, AnEnlargedCaptureRendersAtTheMultipliedSize) {
  Picture p = shoot("render_smoke_x2.png", 2);
  ASSERT_EQ(p.width, 1280);
  ASSERT_EQ(p.height, 720);
  Vec3 box = onScreen({-2.5f, 1, -1});
  EXPECT_TRUE(reddish(p.at(static_cast<int>(box.x * 2), static_cast<int>(box.y * 2))));
  // The UI scales with the enlarged screen: the meter's filled half is where it was, doubled.
  Rect meter = gl.h().object("Meter").get<RectTransform>()->screenRect();
  Color filled = p.at(static_cast<int>((meter.x + meter.width * 0.25f) * 2), static_cast<int>(meter.center().y * 2));
  EXPECT_GT(filled.b, 0.9f);
  // The enlarged size holds for the capture alone. The rectangle and the projected point above
  // rely on this, as they are read in window units and then doubled.
  EXPECT_EQ(gl.world().device().screenWidth(), 640);
}

TEST_F(RenderSmoke, AtHalfScaleTheSceneIsStretchedOverTheFrameAndTheUiStaysSharp) {
  Picture whole = shoot("render_scale_1.png", 1);
  gl.renderer().renderScale().set(0.5f);
  Picture half = shoot("render_scale_half.png", 1);
  ASSERT_EQ(half.width, 640);
  ASSERT_EQ(half.height, 360);
  // The scene fills the frame at the same place: the box and the track where they were.
  Vec3 box = onScreen({-2.5f, 1, -1});
  EXPECT_TRUE(reddish(half.at(static_cast<int>(box.x), static_cast<int>(box.y))));
  Vec3 wall = onScreen({3.5f, -1.5f, -2});
  EXPECT_TRUE(greenish(half.at(static_cast<int>(wall.x), static_cast<int>(wall.y))));
  // Drawn coarser: the box's edges blur over a column that was sharp.
  int edgeDiffers = 0;
  // Without a visible change here, the exact comparison of the label below would prove nothing, as
  // it would also hold if the scale had been ignored.
  for (int y = 0; y < 360; ++y) {
    for (int x = 0; x < 640; ++x) edgeDiffers += whole.at(x, y).r != half.at(x, y).r;
  }
  EXPECT_GT(edgeDiffers, 100) << "the scene did not change at half scale";
  // The label over the plain background is drawn at the full size, pixel for pixel the same.
  Rect label = gl.h().object("Label").get<RectTransform>()->screenRect();
  // Exact equality is possible because the plain background looks the same at either scale, so a
  // difference could only come from the text itself. The bright count rules out two equally empty
  // pictures.
  int differs = 0, bright = 0;
  for (int y = static_cast<int>(label.y); y < static_cast<int>(label.max().y); ++y) {
    for (int x = static_cast<int>(label.x); x < static_cast<int>(label.max().x); ++x) {
      Color a = whole.at(x, y), b = half.at(x, y);
      differs += a.r != b.r || a.g != b.g || a.b != b.b;
      bright += b.r > 0.8f;
    }
  }
  EXPECT_GT(bright, 300);
  EXPECT_EQ(differs, 0);
}

TEST_F(RenderSmoke, TheSkyFillsWhatTheMeshesLeaveAndTurnsWithItsRotation) {
  Camera::main(gl.world())->clearToSky = true;
  gl.renderer().skybox().setColor("_Tint", {0.2f, 0.4f, 0.9f, 1});
  Picture p = shoot("render_sky.png", 1);
  Color high = p.at(560, 250);  // right of the boxes, below the meter
  // The grey clear colour has equal red and blue, so this margin fails if the sky was not drawn.
  EXPECT_GT(high.b, high.r + 0.2f) << high.r << " " << high.g << " " << high.b;
  Vec3 box = onScreen({-2.5f, 1, -1});
  EXPECT_TRUE(reddish(p.at(static_cast<int>(box.x), static_cast<int>(box.y))));

  // A textured sky moves with _Rotation.
  gl.renderer().defineTexture("Stripes", textures::checker(64, 16, {1, 1, 1, 1}, {0, 0, 0, 1}));
  gl.renderer().skybox().setTexture("_MainTex", {"texture", "Stripes"});
  Picture still = shoot("render_sky_textured.png", 1);
  gl.renderer().skybox().setFloat("_Rotation", 3);
  Picture turned = shoot("render_sky_turned.png", 1);
  int changed = 0;
  // Row 250 lies above the track and below the meter, and from x 400 on it is clear of both boxes,
  // so what changes along it is sky.
  for (int x = 400; x < 640; ++x) changed += still.at(x, 250).r != turned.at(x, 250).r;
  EXPECT_GT(changed, 10);
}

// Draws one GUI label near the top-left corner of the screen.
class GuiCaption : public Behaviour {
 public:
  static void describe(Describe<GuiCaption>&) {}
  void onGui() override {
    GuiStyle style;
    style.fontSize = 40;
    style.textColor = {1, 1, 0, 1};
    // Yellow sets the caption apart from the white label, whose blue is high, and from the blue
    // meter, whose red is low.
    world().rendering().label({400, 100, 220, 60}, "GUI", style);
  }
};

TEST_F(RenderSmoke, PngTexturesAndGuiLabelsAppearWhereTheyBelong) {
  // A 4x4 PNG, green on top and blue below.
  std::vector<unsigned char> png(4 * 4 * 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      unsigned char* px = &png[static_cast<size_t>((y * 4 + x) * 4)];
      // The first two rows in memory are the top of the PNG; 230 is about 0.9 as a colour channel.
      px[0] = 0, px[1] = y < 2 ? 230 : 0, px[2] = y < 2 ? 0 : 230, px[3] = 255;
    }
  }
  std::string file;
  // The writer takes a plain function pointer and a context pointer, so the lambda captures
  // nothing and gets the string through `to`. Appending keeps the file whole even if it arrives in
  // several pieces.
  auto append = [](void* to, void* data, int size) { static_cast<std::string*>(to)->append(static_cast<char*>(data), static_cast<size_t>(size)); };
  ASSERT_TRUE(stbi_write_png_to_func(append, &file, 4, 4, 4, png.data(), 16));
  gl.h().content().write("textures/TwoTone.png", file);
  Registry::instance().add<GuiCaption>("GuiCaption");
  auto* box = gl.h().object("Box").get<MeshRenderer>();
  // White replaces the scene's red, so that the texture's own green and blue can be measured.
  box->material().setColor({1, 1, 1, 1});
  box->material().setTexture("_MainTex", {"texture", "TwoTone"});
  gl.h().object("Box").add<GuiCaption>();
  gl.h().frames(1);  // the new behaviour starts

  Picture p = shoot("render_png_and_gui.png", 1);
  EXPECT_FALSE(gl.h().logged("TwoTone")) << gl.h().logText();
  // The box spans y 0 to 2, so these points lie 0.6 m above and below its middle, well inside the
  // green and the blue half. An image loaded upside down would swap them.
  Vec3 upper = onScreen({-2.5f, 1.6f, -1}), lower = onScreen({-2.5f, 0.4f, -1});
  Color u = p.at(static_cast<int>(upper.x), static_cast<int>(upper.y));
  Color l = p.at(static_cast<int>(lower.x), static_cast<int>(lower.y));
  EXPECT_GT(u.g, 0.5f);
  EXPECT_LT(u.b, 0.1f);
  EXPECT_GT(l.b, 0.5f);
  EXPECT_LT(l.g, 0.1f);

  // GUI rectangles count from the top-left corner, y down.
  int yellow = 0;
  // The caption's rectangle starts 100 pixels from the top and is 60 high, which makes it rows 200
  // to 259 counted from the bottom.
  for (int y = 360 - 160; y < 360 - 100; ++y) {
    for (int x = 400; x < 620; ++x) {
      Color c = p.at(x, y);
      yellow += c.r > 0.8f && c.g > 0.8f && c.b < 0.3f;
    }
  }
  EXPECT_GT(yellow, 100);
}

// Rows of the picture's column x where the colour is reddish, bottom to top.
std::vector<int> redRows(const Picture& p, int x) {
  std::vector<int> rows;
  for (int y = 0; y < p.height; ++y) {
    if (reddish(p.at(x, y))) rows.push_back(y);
  }
  // The rows are in ascending order, so back() is the highest reddish one. The result is empty if
  // the column has none, which callers must rule out before using back().
  return rows;
}

TEST_F(RenderSmoke, GlobalCurvatureBendsDistantGeometryAndNotNearGeometry) {
  Vec3 box = onScreen({-2.5f, 1, -1});
  Picture flat = shoot("render_curvature_flat.png", 1);
  // The box's front face is 9 m from the camera: beyond _Dist = 5 it drops by 0.02 · 4² m.
  gl.renderer().setGlobalFloat("_CurvatureY", 0.02f);
  gl.renderer().setGlobalFloat("_Dist", 5);
  Picture bent = shoot("render_curvature_bent.png", 1);
  std::vector<int> before = redRows(flat, static_cast<int>(box.x)), after = redRows(bent, static_cast<int>(box.x));
  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(after.empty());
  // About 42.9 pixels per metre, so the drop of 0.32 m is near 13.7 pixels. The top row can be
  // compared directly because the box's top, at y 2, is above the camera's 1.5: its front edge is
  // the highest red seen.
  float pixelsPerMetre = 360 / (2 * 9 * std::tan(25 * kDegToRad));  // at the face's distance
  EXPECT_NEAR(before.back() - after.back(), 0.02f * 16 * pixelsPerMetre, 3);
  // Nothing bends within _Dist of the camera.
  gl.renderer().setGlobalFloat("_Dist", 20);
  Picture near = shoot("render_curvature_near.png", 1);
  // _CurvatureY is still 0.02 here, so the distance alone has to switch the bend off. The whole
  // box is within 20 m, hence rows equal to the flat picture's and no tolerance.
  EXPECT_EQ(redRows(near, static_cast<int>(box.x)), before);
}

TEST_F(RenderSmoke, CorruptAndMissingAssetFilesAreNamedAndDrawingGoesOn) {
  gl.h().content().write("textures/Broken.png", "this is no PNG");
  gl.h().content().write("fonts/Garbled.ttf", std::string(4096, 'x'));
  // Written under the same name as the fixture's scene and loaded again, this replaces what SetUp
  // loaded.
  gl.h().writeScene("Scene", R"({"objects": [
    {"id": 1, "name": "Camera", "transform": {"position": [0, 0, -6]}, "components": [{"type": "Camera", "clearToSky": false,
     "backgroundColor": [0.1, 0.1, 0.1, 1]}]},
    {"id": 2, "name": "Crate", "components": [{"type": "MeshRenderer", "texture": {"asset": "texture/Broken"}}]},
    {"id": 10, "name": "Canvas", "components": [{"type": "Canvas"}]},
    {"id": 11, "name": "Garbled", "parent": 10, "components": [{"type": "RectTransform", "anchoredPosition": [0, 250],
     "sizeDelta": [600, 100]}, {"type": "Text", "text": "Still here", "fontSize": 60, "font": {"asset": "font/Garbled"}}]},
    {"id": 12, "name": "Absent", "parent": 10, "components": [{"type": "RectTransform", "anchoredPosition": [0, -250],
     "sizeDelta": [600, 100]}, {"type": "Text", "text": "Also here", "fontSize": 60, "font": {"asset": "font/Absent"}}]}
  ]})");
  ASSERT_TRUE(gl.h().load("Scene")) << gl.h().logText();
  Picture p = shoot("render_bad_assets.png", 1);
  EXPECT_TRUE(gl.h().logged("textures/Broken.png: not a readable image")) << gl.h().logText();
  EXPECT_TRUE(gl.h().logged("fonts/Garbled.ttf: not a TrueType font")) << gl.h().logText();
  EXPECT_TRUE(gl.h().logged("fonts/Absent.ttf: the file is missing")) << gl.h().logText();
  // Each file is reported once, not every frame.
  gl.h().frames(3);
  // The first and last occurrence coincide only if the name is logged once; the check above has
  // already ruled out that it is absent, where both would be npos.
  EXPECT_EQ(gl.h().logText().find("Broken.png"), gl.h().logText().rfind("Broken.png"));

  Vec3 crate = onScreen({0, 0, -0.5f});
  Color c = p.at(static_cast<int>(crate.x), static_cast<int>(crate.y));
  EXPECT_FALSE(background(c));
  for (const char* name : {"Garbled", "Absent"}) {
    SCOPED_TRACE(name);
    Rect r = gl.h().object(name).get<RectTransform>()->screenRect();
    int bright = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.max().y); ++y) {
      // The picture dates from before the three extra frames, but nothing in this scene moves, so
      // rectangles read now still fit it.
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.max().x); ++x) bright += p.at(x, y).g > 0.8f;
    }
    EXPECT_GT(bright, 200);  // drawn in the default font
  }
}

}  // namespace
}  // namespace brio
