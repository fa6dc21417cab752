/*
 * Provides a checksum, a running 64-bit hash and a compact byte format. ByteReader takes apart
 * what ByteWriter appends, and the bytes carry no field types, so fields must be read in the order
 * and widths they were written. Reading past the end throws ByteError.
 */
#include "platform/bytes.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace brio {

uint32_t crc32(std::string_view bytes) {
  uLong crc = ::crc32(0L, Z_NULL, 0);
  // zlib takes lengths as uInt: feed very long inputs in pieces.
  const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
  size_t left = bytes.size();
  while (left > 0) {
    const auto piece = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
    crc = ::crc32(crc, data, piece);
    data += piece;
    left -= piece;
  }
  return static_cast<uint32_t>(crc);
}

// Takes the bytes lowest first by shifting, so the machine's byte order does not affect the hash.
void Hash64::add(int64_t value) {
  for (int i = 0; i < 8; ++i) {
    hash_ ^= static_cast<uint64_t>(value >> (8 * i)) & 0xFF;
    hash_ *= 0x100000001B3ull;
  }
}

void Hash64::add(std::string_view text) {
  for (char c : text) add(static_cast<int64_t>(c));
}

// Seven bits a byte, lowest first, with the high bit set on all but the last: 300 becomes AC 02.
void ByteWriter::varint(uint64_t v) {
  while (v >= 0x80) {
    out_.push_back(static_cast<char>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  out_.push_back(static_cast<char>(v));
}

// Interleaves the signs so that small negative numbers stay short: 0, -1, 1, -2 become 0, 1, 2, 3.
void ByteWriter::signedVarint(int64_t v) { varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }

void ByteWriter::fixed(uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void ByteWriter::f32(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  fixed(bits, 4);
}

void ByteWriter::f64(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  fixed(bits, 8);
}

void ByteWriter::text(std::string_view t) {
  varint(t.size());
  out_ += t;
}

uint8_t ByteReader::byte() {
  if (at_ >= in_.size()) throw ByteError("it ends in the middle of a record");
  return static_cast<uint8_t>(in_[at_++]);
}

uint64_t ByteReader::varint() {
  uint64_t v = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    const uint8_t b = byte();
    v |= static_cast<uint64_t>(b & 0x7F) << shift;
    if (!(b & 0x80)) return v;
  }
  throw ByteError("a number runs past 64 bits");
}

int64_t ByteReader::signedVarint() {
  const uint64_t z = varint();
  // An odd z has all its bits flipped after the shift: 3 gives 1 ^ -1, which is -2.
  return static_cast<int64_t>((z >> 1) ^ (0 - (z & 1)));
}

uint64_t ByteReader::fixed(int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(byte()) << (8 * i);
  return v;
}

float ByteReader::f32() {
  const auto bits = static_cast<uint32_t>(fixed(4));
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}

double ByteReader::f64() {
  const uint64_t bits = fixed(8);
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}

size_t ByteReader::count(size_t most, const char* what) {
  const uint64_t n = varint();
  // Compared as 64 bits, before the narrowing to size_t could hide a huge claim.
  if (n > most) throw ByteError(std::string("it claims ") + std::to_string(n) + " " + what);
  return static_cast<size_t>(n);
}

std::string ByteReader::text(size_t most) {
  const size_t n = count(most, "letters in a name");
  // Needed because substr would quietly return a shorter string.
  if (left() < n) throw ByteError("a name runs past the end");
  std::string t(in_.substr(at_, n));
  at_ += n;
  return t;
}

}  // namespace brio
