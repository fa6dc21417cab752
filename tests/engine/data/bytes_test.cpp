// The byte encoding the replay files and state hashes are written with: the published check
// values of CRC-32 and FNV-1a, varints at their width boundaries, and readers refusing what the
// bytes do not hold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/bytes.h"

namespace brio {
namespace {

TEST(Bytes, Crc32MatchesTheCheckValueOfZipAndPng) {
  EXPECT_EQ(crc32(""), 0u);
  EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

TEST(Bytes, Hash64IsFnv1aOverEightBytesANumber) {
  EXPECT_EQ(Hash64{}.value(), 0xCBF29CE484222325ull);
  // One number of value 'a' is the byte 'a' then seven zero bytes.
  Hash64 byBytes, byNumber;
  byNumber.add(int64_t{'a'});
  byBytes.add(std::string_view("a"));
  EXPECT_EQ(byNumber.value(), byBytes.value());
  Hash64 other;
  other.add(int64_t{'b'});
  EXPECT_NE(other.value(), byNumber.value());
}

TEST(Bytes, VarintsTakeOneByteASevenBitsAndReadBack) {
  struct Case {
    uint64_t value;
    size_t bytes;
  };
  for (Case c : {Case{0, 1}, Case{127, 1}, Case{128, 2}, Case{16383, 2}, Case{16384, 3},
                 Case{std::numeric_limits<uint64_t>::max(), 10}}) {
    ByteWriter w;
    w.varint(c.value);
    EXPECT_EQ(w.bytes().size(), c.bytes) << c.value;
    ByteReader r(w.bytes());
    EXPECT_EQ(r.varint(), c.value);
    EXPECT_TRUE(r.atEnd());
  }
  for (int64_t v : {int64_t{0}, int64_t{-1}, int64_t{1}, int64_t{-64}, int64_t{64}, std::numeric_limits<int64_t>::min(),
                    std::numeric_limits<int64_t>::max()}) {
    ByteWriter w;
    w.signedVarint(v);
    ByteReader r(w.bytes());
    EXPECT_EQ(r.signedVarint(), v);
  }
  ByteWriter small;
  small.signedVarint(-64);  // zigzag: small magnitudes stay one byte either side of zero
  EXPECT_EQ(small.bytes().size(), 1u);
}

TEST(Bytes, FixedNumbersAreLittleEndianAndFloatsKeepTheirBits) {
  ByteWriter w;
  w.fixed(0x04030201u, 4);
  w.f32(-0.0f);
  w.f64(0.1);
  w.text("Bike_0");
  EXPECT_EQ(w.bytes().substr(0, 4), std::string("\x01\x02\x03\x04", 4));
  ByteReader r(w.bytes());
  EXPECT_EQ(r.fixed(4), 0x04030201u);
  EXPECT_TRUE(std::signbit(r.f32()));
  EXPECT_EQ(r.f64(), 0.1);
  EXPECT_EQ(r.text(10), "Bike_0");
  EXPECT_TRUE(r.atEnd());
}

TEST(Bytes, AReaderRefusesWhatTheBytesDoNotHold) {
  struct Case {
    std::string bytes;
    const char* why;
    int read;  // 0 varint, 1 fixed(4), 2 text(4), 3 count(2)
  };
  const Case cases[] = {
      {"", "it ends in the middle of a record", 0},
      {"\x80\x80", "it ends in the middle of a record", 0},
      {std::string(10, '\xFF') + "\x01", "a number runs past 64 bits", 0},
      {"\x01\x02\x03", "it ends in the middle of a record", 1},
      {"\x05" "ab", "it claims 5 letters in a name", 2},
      {"\x03" "ab", "a name runs past the end", 2},
      {"\x03", "it claims 3 poses", 3},
  };
  for (const Case& c : cases) {
    ByteReader r(c.bytes);
    try {
      if (c.read == 0) r.varint();
      if (c.read == 1) r.fixed(4);
      if (c.read == 2) r.text(4);
      if (c.read == 3) r.count(2, "poses");
      ADD_FAILURE() << "read " << c.read << " of a " << c.bytes.size() << "-byte input was not refused";
    } catch (const ByteError& e) {
      EXPECT_EQ(std::string(e.what()), c.why);
    }
  }
}

}  // namespace
}  // namespace brio
