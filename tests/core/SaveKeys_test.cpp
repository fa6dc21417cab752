/*
 * Checks the game's save keys in three ways: what the key table says about them, the names built
 * for them, and what their accessors do to a settings store. The expected table is written out by
 * hand here, and each of its rows also carries a call to a real accessor, so a table entry and the
 * key it describes cannot drift apart unnoticed. Reads of different types are reduced to one
 * comparable variant first. The later tests use raw store calls on one side and accessors on the
 * other, each on a new in-memory store, so no test depends on another's writes.
 */
#include "engine/settings/open_settings.h"
#include "core/SaveKeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace brio {
namespace {

// What a read of one key gave: a value of its kind, or for a marker whether it is set.
struct Marked {
  // The struct has no members, so two of these always compare equal; the variant's own comparison
  // needs this operator to exist.
  bool operator==(const Marked&) const = default;
};
using Seen = std::variant<std::monostate, int32_t, float, std::string, Marked>;

// Turns a typed read into the common variant. The kind survives as the active alternative, so an
// int 0 and a float 0 do not compare equal.
template <class T, class Name>
Seen seen(const SaveKey<T, Name>& key, const Settings& settings) {
  // A marker has no value to compare, only presence: set gives Marked, unset gives the empty
  // alternative. Being constexpr, the test leaves the other branch uninstantiated for the key's
  // type.
  if constexpr (std::is_same_v<T, Marker>) {
    return key.isMarked(settings) ? Seen(Marked{}) : Seen();
  } else {
    return Seen(key.read(settings));
  }
}

// Brings the table's own absent value into the same variant as an accessor's read, so both can be
// held against one expectation.
Seen seenAbsent(const AbsentValue& absent) {
  // The lambda names its return type because a visitor must return the same type for each
  // alternative, and the branches below do not.
  return std::visit(
      [](const auto& v) -> Seen {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>) {
          // The variant holds an owning string, and a string_view does not convert to one
          // implicitly, so the copy is spelled out.
          return std::string(v);
        } else {
          return v;
        }
      },
      absent);
}

struct Row {
  std::string_view text;
  KeyForm form;
  SaveKind kind;
  // An empty initializer leaves this at monostate, which is what an unset marker reads as.
  Seen absent;
  std::function<Seen(const Settings&)> readOne;  // one key of the row, through its accessor
};

using K = KeyForm;
using S = SaveKind;

// The order matters: row i is compared with entry i of the key table, so a key added, removed or
// moved there needs the same change here. An empty text belongs to keys whose name starts with
// what the caller passes, as "Level_4" does for levelStars.
const Row rows[] = {
    {"TotalCurrency", K::Fixed, S::Int, 0,
     [](auto& s) { return seen(SaveKeys::TotalCurrency, s); }},
    {"coinzombies", K::Fixed, S::Int, 0, [](auto& s) { return seen(SaveKeys::coinzombies, s); }},
    {"PlayerIndex", K::Fixed, S::Int, 0, [](auto& s) { return seen(SaveKeys::PlayerIndex, s); }},
    {"Player_Pucharse_status_of_", K::Numbered, S::Int, 0,
     [](auto& s) { return seen(SaveKeys::Player_Pucharse_status_of_(0), s); }},
    {"buy", K::Numbered, S::Marker, {}, [](auto& s) { return seen(SaveKeys::buy(0), s); }},
    {"sound", K::Fixed, S::Float, 1.0f, [](auto& s) { return seen(SaveKeys::sound, s); }},
    {"music", K::Fixed, S::Float, 1.0f, [](auto& s) { return seen(SaveKeys::music, s); }},
    {"Controller", K::Fixed, S::Int, 0, [](auto& s) { return seen(SaveKeys::Controller, s); }},
    {"Area", K::Fixed, S::Int, 0, [](auto& s) { return seen(SaveKeys::Area, s); }},
    {"LevelName", K::Fixed, S::Text, "", [](auto& s) { return seen(SaveKeys::LevelName, s); }},
    {"selecttheme", K::Fixed, S::Int, 0, [](auto& s) { return seen(SaveKeys::selecttheme, s); }},
    {"select", K::Numbered, S::Int, 0, [](auto& s) { return seen(SaveKeys::select(2), s); }},
    {"themename", K::Fixed, S::Text, "", [](auto& s) { return seen(SaveKeys::themename, s); }},
    {"", K::NamedNumbered, S::Marker, {},
     [](auto& s) { return seen(SaveKeys::levelListEntry("ForestLevels", 0), s); }},
    {"forest", K::Fixed, S::Marker, {}, [](auto& s) { return seen(SaveKeys::forest, s); }},
    {"water", K::Fixed, S::Marker, {}, [](auto& s) { return seen(SaveKeys::water, s); }},
    {"Level_", K::Numbered, S::Int, 0, [](auto& s) { return seen(SaveKeys::Level_(0), s); }},
    {"", K::Named, S::Int, 0, [](auto& s) { return seen(SaveKeys::levelStars("Level_4"), s); }},
    {"nextLevel", K::Fixed, S::Text, "Level_2",
     [](auto& s) { return seen(SaveKeys::nextLevel, s); }},
    {"BestScore", K::Named, S::Int, 0,
     [](auto& s) { return seen(SaveKeys::BestScore("Level_4"), s); }},
    {"AlreadyShownCount", K::Fixed, S::Int, 0,
     [](auto& s) { return seen(SaveKeys::AlreadyShownCount, s); }},
    {"LeanBackLearned", K::Fixed, S::Int, 0, [](auto& s) { return seen(SaveKeys::LeanBackLearned, s); }},
    {"compvid", K::Fixed, S::Int, 0, [](auto& s) { return seen(SaveKeys::compvid, s); }},
    {"failvid", K::Fixed, S::Int, 0, [](auto& s) { return seen(SaveKeys::failvid, s); }},
    {"video", K::Numbered, S::Int, 0, [](auto& s) { return seen(SaveKeys::video(3), s); }},
    {"", K::Named, S::Int, 0, [](auto& s) { return seen(SaveKeys::upgradeSteps("Engine"), s); }},
    {"", K::Named, S::Int, 0, [](auto& s) { return seen(SaveKeys::unlockGate("Level_9"), s); }},
    {"", K::Named, S::TextOrInt, "",
     [](auto& s) { return seen(SaveKeys::buttonValue.text("PlayerIndex"), s); }},
    {"number", K::Fixed, S::Int, 0, [](auto& s) { return seen(SaveKeys::number, s); }},
    {"TryCount_Level_", K::Numbered, S::Int, 0,
     [](auto& s) { return seen(SaveKeys::TryCount_Level_(80), s); }},
    {"ghostHidden", K::Fixed, S::Int, 0, [](auto& s) { return seen(SaveKeys::ghostHidden, s); }},
    {"PracticeMarker", K::Named, S::Text, "",
     [](auto& s) { return seen(SaveKeys::PracticeMarker("AirportLevel_1"), s); }},
    {"Watched", K::Named, S::Int, 0, [](auto& s) { return seen(SaveKeys::CoinPackWatched("Pouch"), s); }},
    {"musicOff", K::Fixed, S::Int, 0, [](auto& s) { return seen(SaveKeys::musicOff, s); }},
};

TEST(SaveKeysTest, EveryRowIsDescribedAndReadsItsAbsentValueOnAnEmptyStore) {
  auto store = makeMemorySettings();
  // Asserted rather than expected, since the loop indexes the table by this array's size and could
  // run past a shorter one.
  ASSERT_EQ(saveKeyTable.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const SaveKeyRow& got = saveKeyTable[i];
    const Row& want = rows[i];
    // The row number counts from 1 and is needed beside the text, because several rows have an
    // empty text.
    SCOPED_TRACE("row " + std::to_string(i + 1) + " \"" + std::string(want.text) + "\"");
    EXPECT_EQ(got.text, want.text);
    EXPECT_EQ(got.form, want.form);
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(seenAbsent(got.absent), want.absent);
    // The accessor must fall back to the same value the table states: with nothing stored,
    // nextLevel reads "Level_2" and sound reads 1.
    EXPECT_EQ(want.readOne(*store), want.absent);
  }
}

// Numbers are appended without padding, so 7 gives "select7" and not "select07", while zeros,
// spaces and letter case inside a passed name stay as they are. A level's stars and its unlock
// gate both use the bare name, so for the same level they share one key; the BestScore suffix
// keeps the score apart.
TEST(SaveKeysTest, BuiltKeysAppendPlainDecimalsAndKeepSceneNamesVerbatim) {
  // The built names are held as owning strings because the key objects they come from are
  // temporaries, gone once the array is initialized.
  const std::pair<std::string, std::string_view> cases[] = {
      {SaveKeys::Player_Pucharse_status_of_(0).name, "Player_Pucharse_status_of_0"},
      {SaveKeys::Player_Pucharse_status_of_(7).name, "Player_Pucharse_status_of_7"},
      {SaveKeys::Player_Pucharse_status_of_(80).name, "Player_Pucharse_status_of_80"},
      {SaveKeys::buy(0).name, "buy0"},
      {SaveKeys::select(7).name, "select7"},
      {SaveKeys::Level_(0).name, "Level_0"},
      {SaveKeys::Level_(80).name, "Level_80"},
      {SaveKeys::video(7).name, "video7"},
      {SaveKeys::TryCount_Level_(0).name, "TryCount_Level_0"},
      {SaveKeys::TryCount_Level_(80).name, "TryCount_Level_80"},
      {SaveKeys::levelListEntry("forestLevel_", 0).name, "forestLevel_0"},
      {SaveKeys::levelListEntry("forestLevel_", 10).name, "forestLevel_10"},
      {SaveKeys::BestScore("Level 3 Jungle").name, "Level 3 JungleBestScore"},
      {SaveKeys::BestScore("level_07").name, "level_07BestScore"},
      {SaveKeys::levelStars("Level_07").name, "Level_07"},
      {SaveKeys::upgradeSteps("Engine Upgrade").name, "Engine Upgrade"},
      {SaveKeys::unlockGate("Level_3").name, "Level_3"},
      {SaveKeys::buttonValue.integer("PlayerIndex").name, "PlayerIndex"},
  };
  for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

// Goes both ways: raw writes read through accessors, then accessor writes read raw. Changing a
// spelled name would fail here, as it would cut players off from values already saved.
TEST(SaveKeysTest, AccessorsReachTheKeysOthersWroteUnderTheSpelledName) {
  auto store = makeMemorySettings();
  store->setInt("Player_Pucharse_status_of_3", 1);
  store->setFloat("sound", 0.25f);
  store->setText("nextLevel", "Level_5");
  store->setInt("Level_12BestScore", 340);

  EXPECT_EQ(SaveKeys::Player_Pucharse_status_of_(3).read(*store), 1);
  EXPECT_EQ(SaveKeys::sound.read(*store), 0.25f);
  EXPECT_EQ(SaveKeys::nextLevel.read(*store), "Level_5");
  EXPECT_EQ(SaveKeys::BestScore("Level_12").read(*store), 340);

  SaveKeys::music.write(*store, 0.5f);
  SaveKeys::LevelName.write(*store, "Level_3");
  SaveKeys::TotalCurrency.write(*store, 1200);
  // The fallbacks in these raw reads differ from the written values, so a write that went to
  // another key shows up. The fractions are exact in binary, which makes plain equality fit for
  // the floats.
  EXPECT_EQ(store->getFloat("music", -1.0f), 0.5f);
  EXPECT_EQ(store->getText("LevelName", "?"), "Level_3");
  EXPECT_EQ(store->getInt("TotalCurrency", -1), 1200);
}

// A marker's state is whether its key exists; the number stored under it is not consulted.
// Treating 0 as unset would lose each marker that setMarker writes.
TEST(SaveKeysTest, MarkerWrittenWithZeroCountsAsPresent) {
  auto store = makeMemorySettings();
  SaveKeys::buy(2).setMarker(*store);
  SaveKeys::levelListEntry("forestLevel_", 1).setMarker(*store);
  store->setInt("water", 0);  // as an older build or another behaviour would have left it

  // With -1 as the fallback, a result of 0 proves that the key was really stored.
  EXPECT_EQ(store->getInt("buy2", -1), 0);
  EXPECT_TRUE(SaveKeys::buy(2).isMarked(*store));
  EXPECT_FALSE(SaveKeys::buy(3).isMarked(*store));
  EXPECT_TRUE(SaveKeys::levelListEntry("forestLevel_", 1).isMarked(*store));
  EXPECT_FALSE(SaveKeys::levelListEntry("forestLevel_", 0).isMarked(*store));
  EXPECT_TRUE(SaveKeys::water.isMarked(*store));
  EXPECT_FALSE(SaveKeys::forest.isMarked(*store));
}

// An absent counter reads 0, so one step down stores 0 - 1 = -1; the counter is not clamped at
// zero.
TEST(SaveKeysTest, AbsentVideoCounterReadsZeroSoTheFirstRewardStoresMinusOne) {
  auto store = makeMemorySettings();
  const auto counter = SaveKeys::video(3);
  counter.write(*store, counter.read(*store) - 1);
  EXPECT_EQ(store->getInt("video3", 0), -1);
  // Numbered counters are separate keys: writing video3 does not bring video4 into being.
  EXPECT_FALSE(SaveKeys::video(4).exists(*store));
}

// A read returns 0 both for a missing counter and for a stored 0, so code that must tell a first
// run from a counter at zero has to ask exists.
TEST(SaveKeysTest, PacingCounterTellsAbsentFromZero) {
  auto store = makeMemorySettings();
  EXPECT_FALSE(SaveKeys::compvid.exists(*store));
  SaveKeys::compvid.write(*store, 0);
  EXPECT_TRUE(SaveKeys::compvid.exists(*store));
  EXPECT_FALSE(SaveKeys::failvid.exists(*store));
}

}  // namespace
}  // namespace brio
