// Level descriptions expanded into scenes with the game's own templates: what each piece lays,
// where things stand on it, and the faults that refuse a description.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/level/level_scene.h"
#include "fixture/game_world.h"
#include "hazards/ObjectCreatorOnScene.h"
#include "hazards/SpawnedCourseEnd.h"
#include "hazards/pingPongRotate.h"
#include "platform/colliders.h"
#include "platform/log.h"
#include "platform/track.h"
#include "progress/LevelStars.h"

namespace brio {
namespace {

namespace fs = std::filesystem;

const std::string kHead = "area Airport\nstars 10 20 30\n";

// Profile points are kept to the millimetre.
void expectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
  EXPECT_NEAR(got.z, want.z, 1e-3);
}

// Each test writes its level to one temporary file and reads it back through the real loader, so
// faults carry a true path and line number. A reference returned by expand() stays good only until
// the next expand(), which replaces scene_ and destroys the scene before it.
class LevelDescription : public ::testing::Test {
 protected:
  // Expands `text` (written as a level file) into a fresh scene.
  Scene& expand(const std::string& text) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before readLevelFile opens it. Opening it also truncates the text of an earlier call.
    std::ofstream(path_) << text;
    scene_ = std::make_unique<Scene>(w_.world(), "Level", -1, false);
    level::readLevelFile(path_.string(), *scene_, w_.world().templates(), limits());
    return *scene_;
  }
  // The message a refused description gives.
  std::string refusal(const std::string& text) {
    // Only DataError counts as a refusal. Another exception type escapes and fails the test
    // instead of passing for a message.
    try {
      expand(text);
    } catch (const DataError& e) {
      return e.what();
    }
    return "(accepted)";
  }
  static level::Limits limits() { return level::limitsFrom(std::string(BRIO_CONTENT_DIR) + "/templates"); }
  std::string where(int line) const { return path_.string() + ":" + std::to_string(line) + ": "; }

  // The height of the drawn ground at x, from the scene's track objects; NAN over a gap.
  static float groundIn(Scene& scene, float x) {
    // Profile points are read as scene coordinates, without the object's transform. The first
    // segment that contains x gives the answer, and both ends count as inside, so a lip or a
    // landing edge itself still has a height.
    for (const auto& o : scene.objects()) {
      const Track* t = o->get<Track>();
      // Hard twins are tagged Obstacle and carry a Track too; skipping them keeps the answer to
      // the drawn ground.
      if (!t || o->tag() == "Obstacle") continue;
      for (size_t i = 1; i < t->profile.size(); ++i) {
        Vec2 a = t->profile[i - 1], b = t->profile[i];
        // Linear interpolation: between (10, 0) and (12, 1), x 11 gives 0 + 1 * 1 / 2 = 0.5. A
        // segment whose ends share one x would divide zero by zero and yield NAN.
        if (a.x <= x && x <= b.x) return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
      }
    }
    // NAN fails EXPECT_NEAR and EXPECT_LT alike, so missing ground cannot pass for a height; a gap
    // has to be tested with isnan.
    return NAN;
  }

  // Declared before scene_, so it is destroyed after it: the scene is built on this world and must
  // not outlive it.
  test::GameWorld w_;
  // The process id keeps test programs running at the same time from overwriting each other's
  // level.
  fs::path path_ = fs::temp_directory_path() / ("brio-level-" + std::to_string(::getpid()) + ".level");
  std::unique_ptr<Scene> scene_;

  void TearDown() override { fs::remove(path_); }
};

TEST_F(LevelDescription, EachPieceLaysItsGround) {
  struct Case {
    const char* piece;
    // Here x counts from the start of the course, so the piece begins at 10. "ramp up 6 2" runs
    // from 10 to 16 and is 1 m up half way, at 13; "hills 16 1.6 8" has its first crest half an 8
    // m wave in, at 14.
    float x, height;  // a point the piece fixes, after 10 m of flat
  };
  // Crests, lips and slopes; the feet of ramps are rounded, so no point is taken there.
  for (const Case& c : {Case{"ramp up 6 2", 16, 2}, Case{"ramp up 6 2", 13, 1}, Case{"ramp down 6 2", 13, -1},
                        Case{"kicker 1.6 6.4", 16.4f, 1.6f}, Case{"kicker 1.6 6.4", 19, 0}, Case{"steps up 2 1 4", 12, 1}, Case{"steps up 2 1 4", 13.5f, 1},
                        Case{"steps up 2 1 4", 18, 2}, Case{"steps down 3 0.5 3", 20, -1},
                        Case{"bumps 8 0.25 2", 12, 0.25f}, Case{"bumps 8 0.25 2", 16, 0.25f},
                        Case{"hills 20 1.6 20", 20, 1.6f}, Case{"hills 16 1.6 8", 14, 1.6f}, Case{"drop 2", 13, -2},
                        Case{"flat 7", 17, 0}}) {
    Scene& s = expand(kHead + "flat 10\n" + c.piece + "\nflat 30\nfinish 35\n");
    // The height has to be read before the next expand(), which destroys the scene s refers to.
    EXPECT_NEAR(groundIn(s, c.x), c.height, 1.5e-3) << c.piece << " at x " << c.x;
    // From a start off the millimetre grid, or ending a hair past its last point, still a track
    // whose points run forward.
    EXPECT_NO_THROW(expand(kHead + "flat 10.0004\nramp up 3.0003 0.0004\n" + c.piece + "\nflat 30\nfinish 35\n")) << c.piece;
    // The hills end 0.4 mm past 10 m, less than the millimetre that points are kept to, so a
    // careless last point could land on the x of the one before it.
    EXPECT_NO_THROW(expand(kHead + "flat 10\n" + c.piece + "\nflat 20\nhills 10.0004 1 4\nfinish 35\n")) << c.piece;
  }
  // A kicker curves up: half way along it is far below half its height, then steepens to the lip.
  Scene& s = expand(kHead + "flat 10\nkicker 1.6 6.4\nflat 30\nfinish 35\n");
  // The kicker runs from 10 to 16.4, so its middle is at 13.2, where a straight ramp would already
  // be 0.8 m up.
  EXPECT_LT(groundIn(s, 13.2f), 0.4f);
  const float nearTheLip = groundIn(s, 16.4f) - groundIn(s, 16.0f), halfWay = groundIn(s, 13.6f) - groundIn(s, 13.2f);
  // Both rises are taken over 0.4 m. A straight ramp would give a ratio of 1 and a plain parabola
  // about 1.8 (0.194 against 0.106), so a factor of 3 asks for a curve that steepens late.
  EXPECT_GT(nearTheLip, 3 * halfWay);
}

TEST_F(LevelDescription, AGapEndsOneTrackAndTheNextStartsAtTheLandingWithHardTwinsAndAFallVolumeUnderAll) {
  // The run-up moves the start of the track to x -20, so the 30 m flat ends at 10, the ramp at 14
  // and the gap at 20. The gap's second number is the height of the landing, not a drop from the
  // lip.
  Scene& s = expand(kHead + "runup 20\nflat 30\nramp up 4 1\ngap 6 0.5\nflat 40\nfinish 55\n");
  EXPECT_TRUE(std::isnan(groundIn(s, 17)));
  EXPECT_NEAR(groundIn(s, 14), 1, 1e-3);
  EXPECT_NEAR(groundIn(s, 20), 0.5f, 1e-3);
  EXPECT_NEAR(groundIn(s, 40), 0.5f, 1e-3);
  for (const char* name : {"Track_1", "Track_2"}) {
    SceneObject& track = test::objectNamed(s, name);
    SceneObject& hard = test::objectNamed(s, std::string(name) + "_Hard");
    EXPECT_EQ(hard.tag(), "Obstacle");
    // The twin must match point for point, or the bike would meet a different surface from the one
    // drawn.
    EXPECT_EQ(hard.get<Track>()->profile, track.get<Track>()->profile) << name;
    EXPECT_NE(track.get<MeshCollider>(), nullptr) << name;
  }
  EXPECT_EQ(test::objectNamed(s, "Track_1").get<Track>()->profile.front(), Vec2(-20, 0)) << "the run-up";
  SceneObject& fall = test::objectNamed(s, "FallDownCollider");
  const Vec3 centre = fall.transform().position(), size = fall.get<BoxCollider>()->size;
  EXPECT_EQ(fall.tag(), "FallDownCollider");
  // The box reaches half its size to either side of its centre, and together these two checks make
  // it span the whole course, from -20 to 60.
  EXPECT_LE(centre.x - size.x / 2, -20);
  EXPECT_GE(centre.x + size.x / 2, 60);
  EXPECT_LT(centre.y + size.y / 2, -6.9f) << "under the pit floor";
  // The catch floor lies below the bottom of the fall volume, so a falling body passes through the
  // volume first.
  EXPECT_LT(test::objectNamed(s, "CatchFloor").transform().position().y, centre.y - size.y / 2);
  EXPECT_NE(s.findWithTag("StartSpawnPoint"), nullptr);
}

TEST_F(LevelDescription, ThingsStandOnTheGroundWhereTheySay) {
  Scene& s = expand(kHead +
                    "flat 10\nramp up 10 2\ngap 4 2\nflat 30\n"
                    "obstacle Crate 15 name OnTheRamp\nobstacle BigCrate 22\nobstacle Barrier 30\n"
                    "hazard SwingingBarrier 35 first 1.5 period 4\ncheckpoint 26\ncheckpoint 40 height 3\nfinish 45\n"
                    "scenery Hangar 10 50\n");
  SceneObject& crate = test::objectNamed(s, "Crate_OnTheRamp");
  EXPECT_EQ(crate.tag(), "Obstacle");
  // The ramp climbs 2 m between x 10 and 20, so the ground at 15 is 1 m up; the remaining 0.45
  // lifts the crate's centre above it.
  expectNear(crate.transform().position(), {15, 1 + 0.45f, 0});
  EXPECT_NE(crate.transform().find("Crate_Solid")->object().get<BoxCollider>(), nullptr) << "its solid twin";
  // The gap spans x 20 to 24, so at 22 there is no track and the crate stands on the pit floor at
  // -6.9, its centre 0.6 higher.
  EXPECT_NEAR(test::objectNamed(s, "BigCrate_1").transform().position().y, -6.9f + 0.6f, 1e-4) << "in the pit";
  expectNear(test::objectNamed(s, "Barrier_1").transform().position(), {30, 2 + 0.5f, 0});
  // The two options land in one vector: "first" in x and "period" in y.
  EXPECT_EQ(test::objectNamed(s, "SwingingBarrier").get<pingPongRotate>()->InvokeTime, Vec2(1.5f, 4));

  SceneObject& first = test::objectNamed(s, "CheckPoint_1");
  // Ground at 2 plus a height of 2 when none is given; the second checkpoint, with "height 3",
  // comes to 5.
  expectNear(first.transform().position(), {26, 4, 0});
  EXPECT_TRUE(first.get<BoxCollider>()->isTrigger);
  EXPECT_EQ(first.transform().child(0).object().name(), "RespawnPoint");
  expectNear(test::objectNamed(s, "CheckPoint_2").transform().position(), {40, 5, 0});

  SceneObject& finish = test::objectNamed(s, "LevelComplete");
  expectNear(finish.transform().position(), {45, 4, 0});
  EXPECT_TRUE(finish.get<BoxCollider>()->isTrigger);
  const LevelStars* stars = s.findObjectOfType<LevelStars>();
  ASSERT_NE(stars, nullptr);
  // The three numbers of the stars line run from the hardest time to the easiest.
  EXPECT_EQ(std::vector<float>({stars->ThreeStars, stars->TwoStars, stars->OneStar}), std::vector<float>({10, 20, 30}));
  EXPECT_EQ(test::objectNamed(s, "Hangar").transform().position().x, 10) << "the first of the set's two";
}

TEST_F(LevelDescription, ASpawnedSectionEndsTheCourseWithItsFinishParkedUntilThePiecesAreLaid) {
  Scene& s = expand(kHead + "flat 40\nramp up 10 1\nspawned 4\n");
  SceneObject& end = test::objectNamed(s, "CourseEnd");
  // A flat of 40 and a ramp of 10 put the end of the laid track at x 50, 1 m up.
  expectNear(end.transform().position(), {50, 1, 0});
  SceneObject& spawner = test::objectNamed(s, "TrackSpawner");
  EXPECT_EQ(spawner.transform().parent(), &end.transform()) << "pieces are chained from the track's end";
  const auto* creator = spawner.get<ObjectCreatorOnScene>();
  ASSERT_NE(creator, nullptr);
  EXPECT_EQ(creator->EasyObjects.size(), 6u);
  const SpawnedCourseEnd* course = s.findObjectOfType<SpawnedCourseEnd>();
  ASSERT_NE(course, nullptr);
  EXPECT_EQ(course->PieceCount, 4);
  EXPECT_EQ(course->Creator.get(), creator);
  SceneObject& runOut = test::objectNamed(s, "Finish");
  EXPECT_EQ(course->Finish.get(), &runOut.transform());
  EXPECT_EQ(test::objectNamed(s, "LevelComplete").transform().parent(), &runOut.transform());
  EXPECT_LT(runOut.transform().position().x, -100) << "out of sight until the pieces are laid";
  SceneObject& fall = test::objectNamed(s, "FallDownCollider");
  // 50 m of laid track, 40 m for each of the 4 pieces and 60 m for the run-out: the fall volume
  // must reach at least x 270, although the pieces do not exist yet.
  EXPECT_GE(fall.transform().position().x + fall.get<BoxCollider>()->size.x / 2, 50 + 4 * 40 + 60) << "under the pieces and the run-out";
}

TEST_F(LevelDescription, AFaultNamesTheFileTheLineAndTheProblem) {
  struct Case {
    std::string body;  // after the area and the stars, from line 3
    int line;
    std::string problem;
  };
  const std::string lip = "flat 10\nramp up 10 2\n";  // a lip 2 m up at 11 degrees, at x 20
  for (const Case& c : std::initializer_list<Case>{
           {"flat 10\nloop 5\nfinish 5\n", 4, "unknown word \"loop\""},
           {"flat ten\nfinish 5\n", 3, "flat: the length \"ten\" is not a number"},
           {"flat -3\nfinish 5\n", 3, "flat: the length must be above 0"},
           {"flat 0.01\nfinish 0\n", 3, "flat: the length must be at least 0.1"},
           {"flat 10\nsteps up 2.5 1 3\nfinish 5\n", 4, "steps: the count must be a whole number"},
           {"flat 10\nkicker 1.6\nfinish 5\n", 4, "kicker needs the length"},
           {"flat 10\nramp sideways 3 1\nfinish 5\n", 4, "ramp: the direction is up or down, not \"sideways\""},
           {lip + "gap 30 0\nflat 20\nfinish 55\n", 5, "the gap of 30 m at x 20 cannot be cleared"},
           {"flat 10\ngap 2 0\nflat 20\nfinish 20\n", 4, "the gap of 2 m at x 10 cannot be cleared"},
           {lip + "flat 5\ncheckpoint 15 height 0.5\nfinish 24\n", 6, "the checkpoint at x 15 is inside the ground"},
           {lip + "gap 5 0\nflat 20\ncheckpoint 22\nfinish 30\n", 7, "the checkpoint at x 22 is over a gap"},
           {"flat 10\n\n# the end\n", 5, "no finish"},
           {"flat 10\nfinish 50\n", 4, "the finish at x 50 is off the course"},
           {"flat 10\nobstacle Piano 5\nfinish 8\n", 4, "unknown obstacle: no template \"Obstacle_Piano\""},
           {"flat 10\nhazard ThrownBall 5 first 2\nfinish 8\n", 4, "hazard ThrownBall: unknown option \"first\""},
           {"flat 10\nstars 5 4 3\nfinish 8\n", 4, "stars: the times are three-star, two-star, one-star"},
           {"flat 10\nspawned 3\nflat 5\n", 5, "flat: the spawned section on line 4 ends the course"},
           {"flat 10\nspawned 3\nfinish 5\n", 5, "a level with a spawned section has its finish at the section's end"},
           {"spawned 3\n", 3, "spawned: the spawned section follows a piece of track"},
           {"flat 10\nfinish 0\n", 4, "the finish at x 0 is less than 5 m past the start point (x 0)"},
           {"flat 10\nfinish 0.5\n", 4, "the finish at x 0.5 is less than 5 m past the start point"},
           {"runup 20\nflat 30\nfinish -10\n", 5, "the finish at x -10 is less than 5 m past the start point"},
           {"flat 10\nfinish 4.999\n", 4, "the finish at x 4.999 is less than 5 m"},
           {"flat 30\ncheckpoint 25\nfinish 20\n", 4, "the checkpoint at x 25 is not before the finish (x 20)"},
           {"flat 10\nstars 10 20 30\nfinish 8\n", 4, "the star times are already set on line 2"},
           {"flat 0x10\nfinish 8\n", 3, "flat: the length \"0x10\" is not a number"},
           {"flat inf\nfinish 8\n", 3, "flat: the length \"inf\" is not a number"},
       }) {
    const std::string message = refusal(kHead + c.body);
    // A search, not an equality test, since some expected texts are only the start of the message.
    // The place and the problem are joined into one string, so they must stand directly together.
    EXPECT_NE(message.find(where(c.line) + c.problem), std::string::npos) << c.body << "\n" << message;
  }
  EXPECT_NE(refusal("area Marsh\nstars 1 2 3\nflat 10\nfinish 5\n").find(where(1) + "unknown area: no template \"Area_Marsh\""),
            std::string::npos);
  // The same lip with a 30 m gap is refused in the table, so the two cases bracket the longest
  // jump allowed from it.
  EXPECT_EQ(refusal(kHead + lip + "gap 20 0\nflat 20\nfinish 45\n"), "(accepted)") << "a gap the fastest bike clears";
  EXPECT_EQ(refusal("\xEF\xBB\xBF" + kHead + "flat 10\r\nfinish 5\r\n"), "(accepted)") << "a byte-order mark and CRLF lines";
  // The table refuses a finish at 4.999, which makes exactly 5 m the inclusive limit.
  EXPECT_EQ(refusal(kHead + "flat 10\nfinish 5\n"), "(accepted)") << "the shortest ride";
  // What a level may hold: 1000 things placed, 50000 points of track.
  std::string crowded = kHead + "flat 100\n", overcrowded;
  // The remainder keeps x between 0 and 89, on the 100 m flat and short of the finish at 95.
  for (int i = 0; i < 1000; ++i) crowded += "scenery Hangar " + std::to_string(i % 90) + "\n";
  overcrowded = crowded + "obstacle Crate 50\n";
  EXPECT_EQ(refusal(crowded + "finish 95\n"), "(accepted)") << "1000 things";
  EXPECT_NE(refusal(overcrowded + "finish 95\n").find(where(1004) + "a level holds at most 1000 checkpoints, obstacles, hazards and scenery sets"),
            std::string::npos);
  std::string longTrack = kHead;
  // 50002 ramps with at least one new point each exceed the limit of 50000. Each pair climbs and
  // falls by the same 1 cm, so the track stays level over its 10 km.
  for (int i = 0; i < 25001; ++i) longTrack += "ramp up 0.2 0.01\nramp down 0.2 0.01\n";
  EXPECT_NE(refusal(longTrack + "finish 95\n").find("a level's track holds at most 50000 points"), std::string::npos);
  EXPECT_EQ(refusal(kHead + "flat 10\nfinish 5e0\n"), "(accepted)") << "an exponent is still a number";
}

TEST(LevelDescriptionLoad, ARefusedLevelIsLoggedAndTheGameKeepsRunning) {
  test::ContentDir dir;
  // The copy must come before the two writes below: it overwrites existing files and would
  // otherwise put the shipped level back over the faulty one.
  fs::copy(BRIO_CONTENT_DIR, dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  dir.writeBuildList({"AirportLevel_1", "AirportLevel_2"});
  dir.write("levels/AirportLevel_2.level", kHead + "flat 10\nkicker big 6\nfinish 5\n");
  test::GameWorld w(dir.path());
  // The good level is loaded first so that there is a running scene for the refused load to leave
  // alone.
  ASSERT_TRUE(w.load("AirportLevel_1"));
  log::Capture log;
  // The refusal arrives here as a false return and a log line, whereas readLevelFile itself throws
  // DataError.
  EXPECT_FALSE(w.world().scenes().load("AirportLevel_2"));
  EXPECT_TRUE(log.contains("scene \"AirportLevel_2\" not loaded: " + dir.path() +
                           "/levels/AirportLevel_2.level:4: kicker: the height \"big\" is not a number"))
      << log.text();
  // Running some frames shows that the old scene still works after the failed load, beyond merely
  // being named as active.
  w.frames(5);
  EXPECT_EQ(w.world().scenes().activeName(), "AirportLevel_1");
  EXPECT_NE(w.scene().find("LevelComplete"), nullptr);
}

}  // namespace
}  // namespace brio
