// The sky turn, the material, tint and texture randomisers, and the culling view.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "hazards/MaterialRandomChanger.h"
#include "hazards/MeterialcolorChange.h"
#include "hazards/SetRandomTextureToMaterial.h"
#include "hazards/SkyRotate.h"
#include "hazards/cullFixer.h"
#include "platform/log.h"
#include "tests/hazards/hazard_scene.h"

namespace brio {
namespace {

// Speed 100 at 50 fps: 2 degrees a frame. The value written is the counter before the frame's
// advance; past 360 the counter starts again from 0 (not from the remainder).
TEST(SkyRotate, WritesTheCounterBeforeTheAdvanceAndWrapsToZero) {
  // Runs once with a material of its own and once with the reference left unset, when the world's
  // skybox must turn instead.
  for (bool ownMaterial : {true, false}) {
    test::HazardWorld h;
    SceneObject& m = h.object("SkyMaterial");
    auto* shared = m.add<SharedMaterial>();
    m.setActive(true);
    SceneObject& o = h.object("Sky");
    auto* sky = o.add<SkyRotate>();
    sky->Speed = 100;
    if (ownMaterial) sky->skyMaterial = Ref<SharedMaterial>(shared);
    o.setActive(true);
    Material& target = ownMaterial ? shared->material() : h.w.world().rendering().skybox();
    std::vector<float> written;
    for (int i = 0; i < 200; ++i) {
      h.frames(1);
      // Read after each frame, so written[i] is the value set in frame i, counted from 0.
      written.push_back(target.getFloat("_Rotation"));
    }
    ASSERT_EQ(written[0], 0);
    EXPECT_NEAR(written[1], 2, 1e-3f);
    // A tolerance is needed because 180 additions of a float step may drift; the restart in the
    // next frame sets 0 exactly and can be compared as such.
    EXPECT_NEAR(written[180], 360, 1e-2f) << "360 does not exceed 360";
    EXPECT_EQ(written[181], 0) << "362 would exceed it";
    EXPECT_NEAR(written[182], 2, 1e-3f);
    // Frame 181 wrote 0 and advanced to 2. Eighteen frames later the last one wrote 36 and
    // advanced to 38, which is 2 * (200 - 181).
    EXPECT_NEAR(sky->counterNow(), 2 * (200 - 181), 1e-2f);
  }
}

struct Tints {
  test::HazardWorld h;
  std::vector<SharedMaterial*> materials;
  MeterialcolorChange* change = nullptr;
  SceneObject* holder = nullptr;

  Tints(int materialCount, std::vector<Color> colors, uint64_t seed) {
    // The seed is set before anything is activated, so the choice of colours repeats from run to
    // run.
    h.w.world().random().setSeed(seed);
    for (int i = 0; i < materialCount; ++i) {
      SceneObject& m = h.object("Crate_" + std::to_string(i));
      materials.push_back(m.add<SharedMaterial>());
      m.setActive(true);
    }
    holder = &h.object("Tinter");
    change = holder->add<MeterialcolorChange>();
    // Both lists are filled while the holder is inactive; the component finds them complete when
    // it is activated and the frame below runs.
    for (SharedMaterial* m : materials) change->materials.emplace_back(m);
    change->Colors = std::move(colors);
    holder->setActive(true);
    h.frames(1);
  }
};

TEST(MeterialcolorChange, NeverPicksTheLastColour) {
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  std::set<int> used;
  // Twenty seeds with 6 materials make 120 picks, enough that a last colour with an equal chance
  // would surely turn up.
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Tints t(6, {red, green, blue}, seed);
    for (SharedMaterial* m : t.materials) {
      Color c = m->material().getColor("_TintColor");
      ASSERT_TRUE(c == red || c == green) << "blue is last and never chosen";
      used.insert(c == red ? 0 : 1);
    }
  }
  EXPECT_EQ(used.size(), 2u) << "both of the others are";
  // With one colour the last is also the first, so leaving it out would leave nothing to pick; it
  // has to be used after all.
  Tints one(3, {blue}, 7);
  for (SharedMaterial* m : one.materials) EXPECT_EQ(m->material().getColor("_TintColor"), blue) << "a single colour is used";
}

TEST(MeterialcolorChange, ATintShowsOnEveryRendererOfTheMaterial) {
  const Color teal{0, 0.6f, 0.6f, 1};
  // Two equal colours make the result known whichever is picked.
  Tints t(1, {teal, teal}, 3);
  SceneObject& a = t.h.object("A");
  SceneObject& b = t.h.object("B");
  for (SceneObject* o : {&a, &b}) {
    // The renderers are made after the tint and share one material, so finding teal on both shows
    // that the tint sits in the material, not on a renderer.
    o->add<MeshRenderer>()->sharedMaterial = Ref<SharedMaterial>(t.materials[0]);
    o->setActive(true);
  }
  EXPECT_EQ(a.get<MeshRenderer>()->material().getColor("_TintColor"), teal);
  EXPECT_EQ(b.get<MeshRenderer>()->material().getColor("_TintColor"), teal);
}

TEST(MaterialRandomChanger, AnyMaterialOfTheListCanBeGiven) {
  std::set<size_t> given;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    test::HazardWorld h;
    h.w.world().random().setSeed(seed);
    std::vector<SharedMaterial*> pool;
    for (int i = 0; i < 3; ++i) {
      SceneObject& m = h.object("Wood_" + std::to_string(i));
      pool.push_back(m.add<SharedMaterial>());
      m.setActive(true);
    }
    SceneObject& crate = h.object("Crate");
    auto* renderer = crate.add<MeshRenderer>();
    auto* changer = crate.add<MaterialRandomChanger>();
    for (SharedMaterial* m : pool) changer->materials.emplace_back(m);
    crate.setActive(true);
    h.frames(1);
    for (size_t i = 0; i < pool.size(); ++i) {
      // Compares identity, not content: the renderer must hold one of the pool's own materials.
      if (renderer->sharedMaterial.get() == pool[i]) given.insert(i);
    }
    ASSERT_TRUE(renderer->sharedMaterial) << "seed " << seed;
  }
  // Unlike the colours, the whole list takes part here, so all three indices must turn up over the
  // 30 seeds.
  EXPECT_EQ(given.size(), 3u) << "the last one too";
}

TEST(SetRandomTextureToMaterial, PicksAgainOnEachActivationButNeverTheLast) {
  test::HazardWorld h;
  SceneObject& crate = h.object("Crate");
  auto* renderer = crate.add<MeshRenderer>();
  auto* set = crate.add<SetRandomTextureToMaterial>();
  set->Tex = {{"texture", "Planks"}, {"texture", "Metal"}, {"texture", "Never"}};
  set->render = Ref<MeshRenderer>(renderer);
  set->TextureName = "_MainTex";
  std::set<std::string> seen;
  for (int i = 0; i < 40; ++i) {
    // The pick happens on activation itself, as no frame runs in this loop; switching off and on
    // again brings the next one.
    crate.setActive(true);
    seen.insert(renderer->material().getTexture("_MainTex").name);
    crate.setActive(false);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Planks", "Metal"}));
  // A property that was not named in TextureName must stay unset.
  EXPECT_TRUE(renderer->material().getTexture("_mask3").empty()) << "only the named property";
}

// Bad lists: one clear line each, and the material is left as it was.
TEST(MaterialRandomisers, BadListsAreLoggedAndChangeNothing) {
  const Color grey{0.5f, 0.5f, 0.5f, 1};
  {
    log::Capture log;
    Tints t(2, {}, 1);
    EXPECT_TRUE(log.contains("MeterialcolorChange on Tinter: the colour list is empty; no material is tinted"));
    // An untouched tint reads as the default colour; black would mean that something had been
    // written from the empty list.
    EXPECT_FALSE(t.materials[0]->material().getColor("_TintColor") == Color(0, 0, 0, 1));
    EXPECT_EQ(t.materials[0]->material().getColor("_TintColor"), Color());
  }
  {
    log::Capture log;
    Tints t(0, {grey, grey}, 1);
    EXPECT_TRUE(log.contains("MeterialcolorChange on Tinter: the material list is empty; nothing to tint"));
  }
  {
    log::Capture log;
    test::HazardWorld h;
    SceneObject& crate = h.object("Crate");
    auto* renderer = crate.add<MeshRenderer>();
    crate.add<MaterialRandomChanger>();
    crate.setActive(true);
    h.frames(1);
    EXPECT_TRUE(log.contains("MaterialRandomChanger on Crate: the material list is empty; the material is left as it is"));
    // The renderer started without a material and must still have none.
    EXPECT_FALSE(renderer->sharedMaterial);
  }
  {
    log::Capture log;
    test::HazardWorld h;
    SceneObject& crate = h.object("Crate");
    auto* renderer = crate.add<MeshRenderer>();
    renderer->texture = {"texture", "Planks"};
    auto* set = crate.add<SetRandomTextureToMaterial>();
    // The last texture is left out of the pick, so a list of one has nothing to choose from and
    // counts as too short.
    set->Tex = {{"texture", "Metal"}};
    set->render = Ref<MeshRenderer>(renderer);
    set->TextureName = "_MainTex";
    crate.setActive(true);
    EXPECT_TRUE(log.contains("SetRandomTextureToMaterial on Crate: the texture list needs at least 2 textures, it has 1"));
    // The texture set on the renderer beforehand must still be in place after the refusal.
    EXPECT_EQ(renderer->material().getTexture("_MainTex").name, "Planks");
  }
}

// Records the main camera's field of view as the camera hooks run, after the cull fixer's.
class FovProbe : public Behaviour {
 public:
  float atCull = 0, atRender = 0;
  void onPreCull() override { atCull = object().get<Camera>()->fieldOfView; }
  void onPreRender() override { atRender = object().get<Camera>()->fieldOfView; }
};

// The main camera at 55 degrees with a cull fixer and a probe of the view, two frames on.
FovProbe* fixedCamera(test::HazardWorld& h, SceneObject& cam) {
  cam.setTag("MainCamera");
  cam.add<Camera>()->fieldOfView = 55;
  cam.add<cullFixer>();
  // Added after the cull fixer, so that its hooks see the view the fixer has already set. The
  // camera's object owns the probe, so the pointer is good while the world lives.
  auto* probe = cam.add<FovProbe>();
  cam.setActive(true);
  h.frames(2);
  return probe;
}

TEST(cullFixer, CullsWithAWideViewAndDrawsWithItsOwn) {
  test::HazardWorld h;
  SceneObject& cam = h.object("Main Camera");
  FovProbe* probe = fixedCamera(h, cam);
  EXPECT_EQ(cam.get<cullFixer>()->originalValue, 55);
  // The wide view must be in force during culling alone; by the time of drawing, and after the
  // frame, it is 55 again.
  EXPECT_EQ(probe->atCull, 179);
  EXPECT_EQ(probe->atRender, 55);
  EXPECT_EQ(cam.get<Camera>()->fieldOfView, 55);
}

// Before: the view drawn was the one at the start, so the follow camera's widening with height
// never showed (55 degrees with the bike at a height of 9.9).
TEST(cullFixer, DrawsWithTheViewSetDuringTheFrame) {
  test::HazardWorld h;
  SceneObject& cam = h.object("Main Camera");
  FovProbe* probe = fixedCamera(h, cam);
  // Goes up twice and then back down, so neither the first view nor the widest one could pass for
  // the current one.
  for (float fov : {65.9f, 70.0f, 55.0f}) {
    cam.get<Camera>()->fieldOfView = fov;  // as the follow camera sets it each frame
    h.frames(1);
    EXPECT_EQ(probe->atCull, 179);
    // Compared exactly, since the value is put back as it was set and not calculated anew.
    EXPECT_EQ(probe->atRender, fov);
    EXPECT_EQ(cam.get<Camera>()->fieldOfView, fov);
  }
}

}  // namespace
}  // namespace brio
