#pragma once
// Binary encoding for the game's own files and fingerprints: little-endian fixed-width numbers,
// LEB128 varints (zigzag for signed ones), a CRC-32 (zlib's) and a 64-bit FNV-1a hash. The
// engine implements it (engine/data/bytes.cpp); game code never does byte work of its own.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace brio {

// The CRC-32 of zip and PNG (polynomial 0xEDB88320).
uint32_t crc32(std::string_view bytes);

// A 64-bit FNV-1a hash over whole numbers fed eight bytes each, low byte first.
class Hash64 {
 public:
  void add(int64_t value);
  void add(std::string_view text);  // one number per letter
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xCBF29CE484222325ull;
};

class ByteWriter {
 public:
  void varint(uint64_t v);
  void signedVarint(int64_t v);
  void fixed(uint64_t v, int bytes);
  void f32(float v);
  void f64(double v);
  // A varint length, then the letters.
  void text(std::string_view t);

  const std::string& bytes() const { return out_; }
  std::string& bytes() { return out_; }

 private:
  std::string out_;
};

// What a reader throws when the bytes do not hold what is asked for; what() says why.
class ByteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads from `bytes`, which must outlive the reader, starting at `at`.
class ByteReader {
 public:
  ByteReader(std::string_view bytes, size_t at = 0) : in_(bytes), at_(at) {}

  uint64_t varint();
  int64_t signedVarint();
  uint64_t fixed(int bytes);
  float f32();
  double f64();
  // A varint length of at most `most`, then the letters.
  std::string text(size_t most);
  // A varint count of at most `most`; `what` names the things counted in the error.
  size_t count(size_t most, const char* what);

  bool atEnd() const { return at_ == in_.size(); }
  size_t left() const { return in_.size() - at_; }

 private:
  uint8_t byte();

  std::string_view in_;
  size_t at_;
};

}  // namespace brio
