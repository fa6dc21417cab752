// The game's rule for its saved values, at the edges of each range, and what the real store does
// with a file that breaks it: refused as damaged at the start, never copied over the last good copy.
#include "core/SaveValueRules.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/SaveKeys.h"
#include "engine/settings/open_settings.h"
#include "fixture/headless_world.h"
#include "platform/log.h"

namespace brio {
namespace {

StoredValue whole(std::string_view key, int32_t v) { return {key, StoredValue::Kind::Int, v, 0, {}}; }
StoredValue number(std::string_view key, float v) { return {key, StoredValue::Kind::Float, 0, v, {}}; }
StoredValue text(std::string_view key, std::string_view v) { return {key, StoredValue::Kind::Text, 0, 0, v}; }

TEST(SaveValueRules, EachKeyHoldsItsKindWithinItsRange) {
  struct Case {
    StoredValue value;
    const char* problem;  // nullptr: accepted
  };
  for (const Case& c : {
           Case{whole("TotalCurrency", 0), nullptr},
           Case{whole("TotalCurrency", INT32_MAX), nullptr},
           Case{whole("TotalCurrency", -1), "\"TotalCurrency\" is -1; a wallet is never negative"},
           Case{whole("coinzombies", INT32_MIN), "a wallet is never negative"},
           Case{text("TotalCurrency", "61"), "\"TotalCurrency\" holds the wrong kind of value: it is a whole number"},
           Case{number("coinzombies", 61), "holds the wrong kind of value"},
           Case{whole("Level_80", 3), nullptr},
           Case{whole("Level_7", 4), "\"Level_7\" is 4; a level holds 0 to 3 stars"},
           Case{whole("AirportLevel_1", 0), nullptr},
           Case{whole("AirportLevel_1", -1), "a level holds 0 to 3 stars"},
           Case{text("AirportLevel_1", "3"), "holds the wrong kind of value"},
           Case{whole("AirportLevel_1BestScore", 0), nullptr},
           Case{whole("AirportLevel_1BestScore", -2147483647 - 1), "a count or a score is never negative"},
           Case{whole("AlreadyShownCount", -1), "a count or a score is never negative"},
           Case{whole("TryCount_Level_80", -3), "a count or a score is never negative"},
           Case{whole("ghostHidden", 2), "it is 0 or 1"},
           Case{number("sound", 0), nullptr},
           Case{number("music", 1), nullptr},
           Case{number("music", 1.0001f), "a volume is 0 to 1"},
           Case{number("sound", std::nanf("")), "a volume is 0 to 1"},
           Case{whole("sound", 1), "holds the wrong kind of value: it is a number"},
           Case{whole("LevelName", 3), "holds the wrong kind of value: it is a text"},
           // Counters that may go below zero, and keys the game does not know, pass.
           Case{whole("video3", -1), nullptr},
           Case{whole("compvid", -1), nullptr},
           Case{whole("Some_Level_3", 9), nullptr},
           Case{text("a key from elsewhere", "anything"), nullptr},
       }) {
    const std::string problem = saveValueProblem(c.value);
    if (c.problem) {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.value.key << ": " << problem;
    } else {
      EXPECT_EQ(problem, "") << c.value.key;
    }
  }
}

// Coins 61 kept; then the file is edited to a negative wallet, a value that passes every
// structural check.
TEST(SaveValueRules, AStoreBreakingTheRuleIsRestoredFromTheLastGoodCopyAndNeverCopiedOverIt) {
  test::ContentDir dir;
  const std::string db = dir.path() + "/settings.db", lastGood = dir.path() + "/settings.last-good.db";
  { SaveKeys::TotalCurrency.write(*openSqliteSettings(dir.path(), saveValueProblem), 61); }

  {
    auto store = openSqliteSettings(dir.path(), saveValueProblem);
    log::Capture capture;
    SaveKeys::TotalCurrency.write(*store, -5);
    store->saveLastGoodCopy();
    EXPECT_TRUE(capture.contains("\"TotalCurrency\" is -5; a wallet is never negative")) << capture.text();
    EXPECT_TRUE(capture.contains("the last good copy is kept")) << capture.text();
    // The close refuses it too; the file keeps -5 for the next start to find.
    log::Capture closing;
    store.reset();
  }
  log::Capture capture;
  auto store = openSqliteSettings(dir.path(), saveValueProblem);
  EXPECT_NE(store->openNotice().find("Your saved progress file was damaged; the last good copy"), std::string::npos)
      << store->openNotice();
  EXPECT_TRUE(capture.contains("\"TotalCurrency\" is -5")) << capture.text();
  EXPECT_EQ(SaveKeys::TotalCurrency.read(*store), 61);
  EXPECT_TRUE(std::filesystem::exists(db + ".damaged-1"));
}

}  // namespace
}  // namespace brio
