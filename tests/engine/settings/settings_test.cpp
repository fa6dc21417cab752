// Behaviour every settings store shares, run against the in-memory and the SQLite store.
#include "engine/settings/open_settings.h"
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings_temp_dir.h"

namespace brio {
namespace {

struct StoreKind {
  const char* name;
  bool persistent;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

class SettingsStoreTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override { store_ = open(); }

  std::unique_ptr<Settings> open() {
    // Both opens in a file-store test use the same dir_, which is how the second one finds what
    // the first one saved.
    return GetParam().persistent ? openSqliteSettings(dir_.path()) : makeMemorySettings();
  }

  // Runs `check` on the live store and, for the file store, again on a fresh open of it.
  template <typename Check>
  void checkNowAndAfterReopen(Check check) {
    {
      // The inner braces end this label before the second pass, so a failure there is reported
      // under "after reopening" alone.
      SCOPED_TRACE("live store");
      check(*store_);
    }
    if (!GetParam().persistent) return;
    // The old store must close first. With a plain assignment, open() would run while the old
    // store still held the folder, and the new one would come up as a second copy with a notice.
    store_.reset();
    store_ = open();
    SCOPED_TRACE("after reopening");
    EXPECT_EQ(store_->openNotice(), "");
    check(*store_);
  }

  test::TempDir dir_;
  std::unique_ptr<Settings> store_;
};

// Compares floats by representation, since == calls +0 and -0 equal and a NaN unequal to itself.
// memcpy reads the bits without breaking the aliasing rules.
uint32_t bitsOf(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float floatOf(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Built by appending: g++ 12 gives a false -Wrestrict on "i" + std::to_string(n).
std::string numbered(char prefix, size_t n) {
  // The count comes first in this constructor: one character, then the digits, so numbered('i', 2)
  // gives "i2".
  std::string key(1, prefix);
  key += std::to_string(n);
  return key;
}

enum class Kind { Int, Float, Text };

// Which of the three getters see a value (the others must give their default).
void expectOnly(const Settings& store, const std::string& key, Kind kind, int32_t i, float f,
                const std::string& t) {
  EXPECT_TRUE(store.hasKey(key)) << key;
  // The defaults -99, -9.5 and "default" differ from the values the callers store, so a getter
  // that falls back can't be mistaken for one that found the value.
  EXPECT_EQ(store.getInt(key, -99), kind == Kind::Int ? i : -99) << key;
  EXPECT_EQ(bitsOf(store.getFloat(key, -9.5f)), bitsOf(kind == Kind::Float ? f : -9.5f)) << key;
  EXPECT_EQ(store.getText(key, "default"), kind == Kind::Text ? t : "default") << key;
}

TEST_P(SettingsStoreTest, AbsentKeysGiveTheCallersDefault) {
  store_->setInt("present", 1);
  checkNowAndAfterReopen([](const Settings& s) {
    // "presen" and "present " are one character short and one character long of the stored key,
    // which would show up prefix matching or trimming.
    for (const char* key : {"missing", "", "presen", "present "}) {
      EXPECT_FALSE(s.hasKey(key)) << key;
      EXPECT_EQ(s.getInt(key, 42), 42) << key;
      EXPECT_EQ(s.getFloat(key, 2.5f), 2.5f) << key;
      EXPECT_EQ(s.getText(key, "fallback"), "fallback") << key;
    }
  });
}

TEST_P(SettingsStoreTest, EachValueReadsBackOnlyAsItsOwnKind) {
  store_->setInt("as.int", -7);
  store_->setFloat("as.float", 0.25f);
  store_->setText("as.text", "123");
  checkNowAndAfterReopen([](const Settings& s) {
    expectOnly(s, "as.int", Kind::Int, -7, 0, "");
    expectOnly(s, "as.float", Kind::Float, 0, 0.25f, "");
    // Text that looks like a number stays text.
    expectOnly(s, "as.text", Kind::Text, 0, 0, "123");
  });
}

TEST_P(SettingsStoreTest, SettingAnotherKindReplacesTheValue) {
  struct Step {
    Kind kind;
    int32_t i;
    float f;
    const char* t;
  };
  // One key goes through int, float, text, int and text again, so a value left behind under an old
  // kind would be seen by the wrong getter. The last step leaves an empty text, which must still
  // count as present after reopening.
  const Step steps[] = {{Kind::Int, 5, 0, ""},
                        {Kind::Float, 0, 1.5f, ""},
                        {Kind::Text, 0, 0, "five"},
                        {Kind::Int, -3, 0, ""},
                        {Kind::Text, 0, 0, ""}};
  for (const Step& step : steps) {
    switch (step.kind) {
      case Kind::Int: store_->setInt("key", step.i); break;
      case Kind::Float: store_->setFloat("key", step.f); break;
      case Kind::Text: store_->setText("key", step.t); break;
    }
    expectOnly(*store_, "key", step.kind, step.i, step.f, step.t);
  }
  checkNowAndAfterReopen([](const Settings& s) { expectOnly(s, "key", Kind::Text, 0, 0, ""); });
}

TEST_P(SettingsStoreTest, NumbersRoundTripBitForBit) {
  const std::vector<int32_t> ints = {std::numeric_limits<int32_t>::min(), -1, 0, 1,
                                     std::numeric_limits<int32_t>::max()};
  const std::vector<uint32_t> floats = {
      0x00000000u,  // +0
      0x80000000u,  // -0
      0x00000001u,  // smallest subnormal
      0x3dcccccdu,  // 0.1f
      0x7f7fffffu,  // largest finite
      0xff800000u,  // -infinity
      0x7fc12345u,  // quiet NaN with a payload
      0xffc00001u,  // negative NaN
  };
  // One key per value lets the whole set be written first and checked together, both live and
  // after reopening.
  for (size_t n = 0; n < ints.size(); ++n) store_->setInt(numbered('i', n), ints[n]);
  for (size_t n = 0; n < floats.size(); ++n) {
    store_->setFloat(numbered('f', n), floatOf(floats[n]));
  }
  checkNowAndAfterReopen([&](const Settings& s) {
    for (size_t n = 0; n < ints.size(); ++n) EXPECT_EQ(s.getInt(numbered('i', n), 7), ints[n]);
    for (size_t n = 0; n < floats.size(); ++n) {
      // The default 7.0f has a bit pattern that is not in the list, so a lost entry fails here
      // too.
      EXPECT_EQ(bitsOf(s.getFloat(numbered('f', n), 7.0f)), floats[n]) << std::hex << floats[n];
    }
  });
}

TEST_P(SettingsStoreTest, KeysAndTextsAreKeptVerbatim) {
  // The explicit lengths 10 and 3 keep the bytes after the nul, which a plain literal would drop.
  // A store that cut keys at the nul would mix up "nul\0inside" with the separate key "nul".
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"", "the empty key"},
      {"empty value", ""},
      {"ключ уровня", "значение ✓"},
      {"🏍 trial", "日本語のテキスト"},
      {"'); DROP TABLE settings;--", "'); DELETE FROM settings;--"},
      {"\" OR 1=1 --", "?1 :name @x $y"},
      {"100%_match*", "line one\nline two\ttab"},
      {std::string("nul\0inside", 10), std::string("a\0b", 3)},
      {"nul", "the key before the nul"},
      {std::string(2000, 'k'), std::string(100000, 'v')},
  };
  for (const auto& [key, value] : entries) store_->setText(key, value);
  // A default-constructed view has no data pointer at all.
  store_->setText("unset view", std::string_view());
  checkNowAndAfterReopen([&](const Settings& s) {
    // An unset view must be stored as an empty text. If it were kept as no value at all, "absent"
    // would come back.
    EXPECT_EQ(s.getText("unset view", "absent"), "");
    for (const auto& [key, value] : entries) {
      EXPECT_TRUE(s.hasKey(key)) << key;
      EXPECT_EQ(s.getText(key, "absent"), value) << key;
    }
    // Keys that would match under pattern matching or loose escaping: "100%" as a LIKE pattern
    // covers "100%_match*", and "nul\\0inside" holds a backslash and a zero digit, not a nul byte.
    for (const char* nearMiss : {"'); DROP TABLE settings;-", "nul\\0inside", "100%", "\""}) {
      EXPECT_FALSE(s.hasKey(nearMiss)) << nearMiss;
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Stores, SettingsStoreTest,
                         ::testing::Values(StoreKind{"Memory", false}, StoreKind{"Sqlite", true}),
                         [](const ::testing::TestParamInfo<StoreKind>& info) {
                           // GoogleTest puts this at the end of the test name, as in
                           // Stores/SettingsStoreTest.NumbersRoundTripBitForBit/Sqlite, so it must
                           // be unique and free of spaces.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace brio
