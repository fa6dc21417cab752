// The readers of scene, template and build-list files, one table of bad inputs each: every fault
// is refused with a line naming the file, the object and the field, and nothing aborts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixture/headless_world.h"
#include "platform/scenes.h"
#include "engine/runtime/engine_world.h"
#include "engine/settings/open_settings.h"
#include "platform/templates.h"

namespace brio {
namespace {

// One faulty object and the fragments its refusal must put in the log. The fragments are looked
// for separately, so a case fixes what is said but not the order or the words between.
struct SceneCase {
  const char* entry;  // one object of the file's "objects"
  std::vector<const char*> said;
};

// Every number passes through a range check where it is read; a number no double can hold
// (1e999) is treated as out of range like 1e300.
const SceneCase kBadScenes[] = {
    {R"({"id": 7, "name": "Thing", "transform": {"position": [1e999, 0, 0]}})",
     {"object \"Thing\" (id 7)", "transform.position", "from -1e9 to 1e9"}},
    {R"({"id": 7, "name": "Thing", "transform": {"position": [0, -1e999, 0]}})",
     {"object \"Thing\" (id 7)", "transform.position", "from -1e9 to 1e9"}},
    {R"({"id": 7, "name": "Thing", "transform": {"position": [1e300, 0, 0]}})",
     {"object \"Thing\" (id 7)", "transform.position", "from -1e9 to 1e9"}},
    {R"({"id": 7, "name": "Thing", "transform": {"position": [0, 0, 250000]}})",
     {"object \"Thing\" (id 7)", "transform.position", "-100000 to 100000"}},
    {R"({"id": 7, "name": "Thing", "transform": {"scale": [1, 1e300, 1]}})",
     {"object \"Thing\" (id 7)", "transform.scale", "from -1e9 to 1e9"}},
    {R"({"id": 7, "name": "Thing", "transform": {"scale": [1, 1, 1e5]}})",
     {"object \"Thing\" (id 7)", "transform.scale", "-10000 to 10000"}},
    {R"({"id": 7, "name": "Thing", "transform": {"euler": [0, 1e999, 0]}})",
     {"object \"Thing\" (id 7)", "transform.euler", "from -1e9 to 1e9"}},
    {R"({"id": 7, "name": "Thing", "components": [{"type": "RigidBody", "mass": 1e300}]})",
     {"object \"Thing\" (id 7)", "RigidBody.mass", "from -1e9 to 1e9"}},
    {R"({"id": 7, "name": "Thing", "components": [{"type": "RigidBody", "mass": 5e7}]})",
     {"object \"Thing\" (id 7)", "RigidBody.mass", "at most 1000000"}},
    {R"({"id": 7, "name": "Thing", "components": [{"type": "RigidBody", "drag": -1e999}]})",
     {"object \"Thing\" (id 7)", "RigidBody.drag", "from -1e9 to 1e9"}},
    {R"({"id": 7, "name": "Thing", "components": [{"type": "SphereCollider", "center": [0, 1e40, 0]}]})",
     {"object \"Thing\" (id 7)", "SphereCollider.center", "from -1e9 to 1e9"}},
    {R"({"id": 7, "name": "Thing", "components": [{"type": "RigidBody", "constraints": 1e18}]})",
     {"object \"Thing\" (id 7)", "RigidBody.constraints", "enumeration value"}},
    {R"({"id": 7, "name": "Thing", "components": [{"type": "RigidBody", "constraints": 4294967296}]})",
     {"object \"Thing\" (id 7)", "RigidBody.constraints", "not one of the values"}},
    {R"({"id": 10000000000000000000, "name": "Thing"})", {"object \"Thing\"", "id: expected a whole number"}},
    {R"({"id": 1e999, "name": "Thing"})", {"object \"Thing\"", "id: expected a whole number"}},
    {R"({"id": 7, "name": "Thing", "parent": 1e300})", {"object \"Thing\" (id 7)", "within 32 bits"}},
    {R"({"id": 7, "name": "Thing", "components": [{"type": "Trace", "frames": 1e999}]})",
     {"object \"Thing\" (id 7)", "Trace.frames", "true or false"}},
};

// The table exercises two layers of limits. A position of 1e300 fails the general range of -1e9 to
// 1e9, while 250000 passes that and fails the narrower limit for positions. A constraints value of
// 4294967296 is 2^32, which would become 0 if cut to 32 bits, so it has to be refused before any
// narrowing. Where the id itself is bad, the message is expected to identify the object by name
// alone.
TEST(SceneReader, BadNumbersAreRefusedNamingFileObjectAndField) {
  for (const SceneCase& c : kBadScenes) {
    // A world per case starts with its own log, so a message from an earlier case cannot satisfy
    // this one.
    test::HeadlessWorld h({"Bad"});
    // The entry becomes the only element of the array, so nothing else in the file can cause the
    // refusal.
    h.writeScene("Bad", std::string(R"({"objects": [)") + c.entry + "]}");
    EXPECT_FALSE(h.load("Bad")) << c.entry;
    EXPECT_TRUE(h.logged("Bad.json: ")) << c.entry << "\n" << h.logText();
    for (const char* part : c.said) EXPECT_TRUE(h.logged(part)) << c.entry << ": " << part << "\n" << h.logText();
    // The game goes on: the next good load works.
    h.writeScene("Bad", R"({"objects": [{"id": 1, "name": "Fine"}]})");
    // The same scene name is loaded again in the same world, which shows that the refusal is not
    // remembered and that the file is read anew.
    EXPECT_TRUE(h.load("Bad")) << c.entry;
  }
}

// A chain of parents is held to 64 ancestors however it is laid out in the file (top first or
// foot first), so that a huge chain is refused at once instead of taking minutes to place.
TEST(SceneReader, AChainOfParentsDeeperThanTheBoundIsRefused) {
  auto chain = [](int length, bool footFirst) {
    std::string objects;
    for (int k = 0; k < length; ++k) {
      const int id = footFirst ? length - k : k + 1;
      if (!objects.empty()) objects += ", ";
      objects += R"({"id": )" + std::to_string(id) + R"(, "name": "Link)" + std::to_string(id) + "\"" +
                 (id > 1 ? R"(, "parent": )" + std::to_string(id - 1) : std::string()) + "}";
    }
    return R"({"objects": [)" + objects + "]}";
  };
  for (bool footFirst : {false, true}) {
    SCOPED_TRACE(footFirst ? "foot first" : "top first");
    test::HeadlessWorld h({"Chain"});
    h.writeScene("Chain", chain(65, footFirst));
    EXPECT_TRUE(h.load("Chain")) << h.logText();  // 64 ancestors: the bound itself
    h.writeScene("Chain", chain(100000, footFirst));
    EXPECT_FALSE(h.load("Chain"));
    EXPECT_TRUE(h.logged("Chain.json: ")) << h.logText();
    EXPECT_TRUE(h.logged("deeper than 64")) << h.logText();
  }
}

// A file places at most 4096 colliders, however they come: on plain objects, inside placed
// templates, or in a template file itself. The bound loads; one more is refused naming the file
// and the entry that went over, before Bullet is handed any of them.
TEST(SceneReader, AFilePlacingMoreCollidersThanTheBoundIsRefused) {
  auto objects = [](int count, const std::string& entry) {
    std::string out;
    for (int k = 1; k <= count; ++k) {
      if (k > 1) out += ", ";
      out += R"({"id": )" + std::to_string(k) + ", " + entry + "}";
    }
    return R"({"objects": [)" + out + "]}";
  };
  const std::string box = R"("name": "Box", "components": [{"type": "BoxCollider"}])";
  // Two colliders, as a crate has: one on the root, one on a child.
  const std::string pair = R"({"objects": [{"id": 1, "name": "Pair", "components": [{"type": "BoxCollider"}]},
      {"id": 2, "name": "Inner", "parent": 1, "components": [{"type": "SphereCollider"}]}]})";
  auto many = [&](int count) {
    std::string out = R"({"id": 1, "name": "Many"})";
    for (int k = 2; k <= count + 1; ++k) {
      out += R"(, {"id": )" + std::to_string(k) + R"(, "parent": 1, "components": [{"type": "BoxCollider"}]})";
    }
    return R"({"objects": [)" + out + "]}";
  };
  // Each case: the template and the scene at the bound, then one collider over it.
  struct Case {
    const char* what;
    std::string templateAt, sceneAt, templateOver, sceneOver;
    const char* said;
  };
  const std::string placeOne = objects(1, R"("template": "Pair")");
  const Case cases[] = {
      {"plain objects", pair, objects(4096, box), pair, objects(4097, box), "Crowd.json: object \"Box\" (id 4097)"},
      {"placed templates at one spot", pair, objects(2048, R"("template": "Pair")"), pair,
       objects(2049, R"("template": "Pair")"), "Crowd.json: object (template \"Pair\") (id 2049)"},
      {"a template file", many(4096), placeOne, many(4097), placeOne, "Pair.json: object #4097 (id 4098)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::HeadlessWorld at({"Crowd"});
    at.writeTemplate("Pair", c.templateAt);
    at.writeScene("Crowd", c.sceneAt);
    EXPECT_TRUE(at.load("Crowd")) << at.logText();
    test::HeadlessWorld over({"Crowd"});
    over.writeTemplate("Pair", c.templateOver);
    over.writeScene("Crowd", c.sceneOver);
    EXPECT_FALSE(over.load("Crowd"));
    EXPECT_TRUE(over.logged(c.said)) << over.logText();
    EXPECT_TRUE(over.logged("the file places more than 4096 colliders")) << over.logText();
  }
}

TEST(SceneReader, LargeButSaneValuesStillLoad) {
  test::HeadlessWorld h({"Edge"});
  // The values sit at or just inside the limits the bad cases cross: 99999 against 100000 for
  // positions, -9999 against -10000 for scale. The mass of 1000000 equals its limit, so that limit
  // is inclusive, and the drag of 1e9 does the same for the general range.
  h.writeScene("Edge", R"({"objects": [{"id": 1, "name": "Far", "transform": {"position": [99999, -99999, 0],
      "scale": [-9999, 0.001, 1]}, "components": [{"type": "RigidBody", "mass": 1000000, "drag": 1e9}]}]})");
  ASSERT_TRUE(h.load("Edge")) << h.logText();
  EXPECT_FLOAT_EQ(h.object("Far").transform().localPosition().x, 99999);
}

// The template file (or files) for one case, and the template the scene places.
struct TemplateCase {
  // Says in words what is wrong with the case and labels its failures, since the JSON alone does
  // not make that plain.
  const char* what;
  std::vector<std::pair<const char*, const char*>> files;
  std::vector<const char*> said;
};

// Most rows build a cycle, which would never finish loading if it were followed. In the
// two-template row, A needs B and B needs A while A is still being loaded, so the fault is found
// while reading B.json and the message must mention that file. A callback target counts as well,
// although it places no copy. In the row with the copy first, the parent is listed after its
// child, so the order in the file must not hide the cycle.
const TemplateCase kBadTemplates[] = {
    {"a child copies the template it belongs to",
     {{"A", R"({"objects": [{"id": 1, "name": "Root"}, {"id": 2, "parent": 1, "template": "A"}]})"}},
     {"template \"A\" contains itself"}},
    {"the copy names the root, which already carries the template's name",
     {{"A", R"({"objects": [{"id": 1, "name": "A"}, {"id": 2, "parent": 1, "template": "A"}]})"}},
     {"template \"A\" contains itself"}},
    {"the copy comes first in the file",
     {{"A", R"({"objects": [{"id": 2, "parent": 1, "template": "A"}, {"id": 1, "name": "A"}]})"}},
     {"template \"A\" contains itself"}},
    {"through a second template",
     {{"A", R"({"objects": [{"id": 1, "name": "A"}, {"id": 2, "parent": 1, "template": "B"}]})"},
      {"B", R"({"objects": [{"id": 1, "name": "B"}, {"id": 2, "parent": 1, "template": "A"}]})"}},
     {"template \"A\" contains itself", "B.json"}},
    {"a callback names the template being loaded",
     {{"A", R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Button", "onClick":
         [{"target": {"template": "A"}, "component": "Trace", "method": "Ping"}]}]}]})"}},
     {"template \"A\" contains itself"}},
    {"a number no double holds", {{"A", R"({"objects": [{"id": 1, "name": "A", "transform": {"position": [0, 1e999, 0]}}]})"}},
     {"A.json", "object \"A\" (id 1)", "transform.position", "from -1e9 to 1e9"}},
    {"two roots",
     {{"A", R"({"objects": [{"id": 1, "name": "A"}, {"id": 2, "name": "Other"}]})"}},
     {"A.json: a template has exactly one root object"}},
};

TEST(TemplateReader, EverySelfContainingOrBadTemplateIsRefused) {
  for (const TemplateCase& c : kBadTemplates) {
    test::HeadlessWorld h({"Place"});
    // The files of a case are all written before the load, because A may ask for B while it is
    // being read.
    for (const auto& [name, json] : c.files) h.writeTemplate(name, json);
    h.writeScene("Place", R"({"objects": [{"id": 1, "template": "A"}]})");
    // The scene itself is valid, so a refused template must also make the scene that places it
    // fail.
    EXPECT_FALSE(h.load("Place")) << c.what;
    EXPECT_TRUE(h.logged("Place.json: ")) << c.what << "\n" << h.logText();
    for (const char* part : c.said) EXPECT_TRUE(h.logged(part)) << c.what << ": " << part << "\n" << h.logText();
    // Nothing half-built stays behind to be found by name later.
    EXPECT_EQ(h.world().templates().find("A"), nullptr) << c.what;
  }
}

// Covers a name clash between an ordinary object and a template. If templates were looked up among
// objects by name alone, B's own child could be taken for template C, because it is listed before
// the real copy.
TEST(TemplateReader, AnObjectNamedLikeATemplateDoesNotStandInForIt) {
  test::HeadlessWorld h({"Place"});
  // B has a child called "C" and, later, a copy of the real template C.
  h.writeTemplate("B", R"({"objects": [{"id": 1, "name": "B"},
      {"id": 2, "name": "C", "parent": 1, "components": [{"type": "Trace", "label": "B's child"}]},
      {"id": 3, "parent": 1, "template": "C"}]})");
  h.writeTemplate("C", R"({"objects": [{"id": 1, "name": "C", "components": [{"type": "Trace", "label": "template C"}]}]})");
  // The scene places B alone; C is needed solely because B contains a copy of it.
  h.writeScene("Place", R"({"objects": [{"id": 1, "template": "B"}]})");
  ASSERT_TRUE(h.load("Place")) << h.logText();
  SceneObject* c = h.world().templates().find("C");
  ASSERT_NE(c, nullptr);
  auto* trace = c->get<test::Trace>();
  ASSERT_NE(trace, nullptr);
  // Both candidates are called C and both carry a Trace, so the label is what tells them apart.
  // Finding B's child would give "B's child" here.
  EXPECT_EQ(trace->label, "template C");
}

// The text of a build.json and the fragments its refusal must log, again without regard to their
// order.
struct BuildListCase {
  const char* text;
  std::vector<const char*> said;
};

// Positions in the messages count from zero, so "../etc", the second entry, is reported as
// scenes[1]. That row also shows that one bad entry costs the whole list: the valid "Menu" before
// it is not kept. A scene must be a plain name, so an entry with path parts is refused.
const BuildListCase kBadBuildLists[] = {
    {R"({"scenes": [1e999]})", {"build.json: scenes[0]", "plain name"}},
    {R"({"scenes": ["Menu", "../etc"]})", {"build.json: scenes[1]", "plain name"}},
    {R"({"scenes": "Menu"})", {"build.json: needs a \"scenes\" array"}},
    {R"({"scenes": ["Menu")", {"build.json: not valid JSON"}},
    {R"([1e999, -1e999])", {"build.json: needs a \"scenes\" array"}},
    {"", {"build.json: not valid JSON"}},
};

TEST(BuildListReader, BadListsLeaveAnEmptyListAndSayWhy) {
  for (const BuildListCase& c : kBadBuildLists) {
    test::ContentDir content;
    content.write("build.json", c.text);
    // The capture has to exist before the world, or lines logged while the world is being built
    // would be missed.
    log::Capture capture;
    EngineWorld world(makeMemorySettings(), content.path());
    // A bad list is no reason to throw: the world is still constructed and its scenes can be
    // queried, with the fault told through the log alone.
    EXPECT_TRUE(world.scenes().buildList().empty()) << c.text;
    EXPECT_TRUE(capture.contains("build list: ")) << c.text << "\n" << capture.text();
    for (const char* part : c.said) EXPECT_TRUE(capture.contains(part)) << c.text << ": " << part << "\n" << capture.text();
  }
}

TEST(BuildListReader, AFolderInPlaceOfTheFileIsRefused) {
  test::ContentDir content;
  // Writing a file beneath build.json makes build.json itself a folder. A check that the path
  // exists would pass, and on some platforms a folder can even be opened as a stream, with the
  // failure coming at the first read.
  content.write("build.json/inside", "x");
  log::Capture capture;
  EngineWorld world(makeMemorySettings(), content.path());
  EXPECT_TRUE(world.scenes().buildList().empty());
  // The message must be about reading, not about invalid JSON, so a failed read may not be passed
  // on to the parser as if it were text.
  EXPECT_TRUE(capture.contains("build.json: cannot be read")) << capture.text();
}

// What stands at a scene's, a level's or a template's name may be no file at all: each is refused
// with its path and the game goes on; nothing throws, nothing waits on a pipe.
TEST(ContentReader, WhatIsNotAContentFileIsRefusedWithoutAThrowOrAWait) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    const char* name;  // made in the content folder
    enum { Loop, Pipe, Device, Huge } kind;
    const char* said;
  };
  for (const Case& c : {Case{"a scene that is a symlink loop", "scenes/Place.json", Case::Loop, "Place.json: cannot be read"},
                        Case{"a scene that is a pipe", "scenes/Place.json", Case::Pipe, "Place.json: cannot be read (a pipe"},
                        Case{"a scene that is a device", "scenes/Place.json", Case::Device, "Place.json: cannot be read (a device"},
                        Case{"a level that is a symlink loop", "levels/Place.level", Case::Loop, "Place.level: cannot be read"},
                        Case{"a level that is a pipe", "levels/Place.level", Case::Pipe, "Place.level: cannot be read (a pipe"},
                        Case{"a level over its cap", "levels/Place.level", Case::Huge, "Place.level: is larger than 1 MiB"},
                        Case{"a template that is a symlink loop", "templates/A.json", Case::Loop, "no template \"A\""},
                        Case{"a template that is a pipe", "templates/A.json", Case::Pipe, "no template \"A\""}}) {
    SCOPED_TRACE(c.what);
    test::HeadlessWorld h({"Place"});
    // A level's reader first looks up the fastest bike.
    fs::create_directories(fs::path(h.content().path()) / "templates");
    fs::copy_file(fs::path(BRIO_CONTENT_DIR) / "templates" / "Bike_0.json", fs::path(h.content().path()) / "templates" / "Bike_0.json");
    if (std::string(c.name).rfind("templates/", 0) == 0) h.writeScene("Place", R"({"objects": [{"id": 1, "template": "A"}]})");
    const fs::path at = fs::path(h.content().path()) / c.name;
    fs::create_directories(at.parent_path());
    fs::remove(at);
    switch (c.kind) {
      case Case::Loop: fs::create_symlink(at.filename(), at); break;
      case Case::Pipe: ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); break;
      case Case::Device: fs::create_symlink("/dev/zero", at); break;
      case Case::Huge:
        std::ofstream(at).close();
        fs::resize_file(at, (1u << 20) + 1);
        break;
    }
    EXPECT_NO_THROW(h.world().scenes().isWritten("Place"));
    EXPECT_FALSE(h.load("Place"));
    EXPECT_TRUE(h.logged(c.said)) << h.logText();
  }
}

}  // namespace
}  // namespace brio
