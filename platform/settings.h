#pragma once
// The persistent key-value store: text keys mapping to 32-bit integers, 32-bit floats or texts.
// Every set is durable when it returns. Reads take the value returned for an absent key.
// Keys and texts are kept byte for byte (any bytes, NUL included); floats read back bit for bit.
// A key holds one kind at a time; setting another kind replaces it. Reading a key stored as a
// different kind returns the default.
#include <cstdint>
#include <string>
#include <string_view>

namespace brio {

// One value as the store's file holds it, for the game's check of what it could have written.
struct StoredValue {
  enum class Kind { Int, Float, Text };
  std::string_view key;
  Kind kind = Kind::Int;
  int32_t integer = 0;    // Int
  float number = 0;       // Float
  std::string_view text;  // Text
};

// The game's rule for its saved values: empty when `value` is one the game could have stored,
// otherwise what is wrong with it ("TotalCurrency is -5; a wallet is never negative").
using ValueCheck = std::string (*)(const StoredValue& value);

class Settings {
 public:
  virtual ~Settings() = default;

  virtual int32_t getInt(std::string_view key, int32_t absent) const = 0;
  virtual float getFloat(std::string_view key, float absent) const = 0;
  virtual std::string getText(std::string_view key, std::string_view absent) const = 0;
  virtual void setInt(std::string_view key, int32_t value) = 0;
  virtual void setFloat(std::string_view key, float value) = 0;
  virtual void setText(std::string_view key, std::string_view value) = 0;
  virtual bool hasKey(std::string_view key) const = 0;

  // What happened when the store was opened (for example a damaged file that was replaced by the
  // last good copy); empty when nothing worth telling the player happened.
  virtual std::string openNotice() const { return {}; }

  // Refreshes the store's last-good copy once the file passes an integrity check (the game calls
  // it after each completed level; a store also does it when closed cleanly). Nothing happens
  // for a store without a file.
  virtual void saveLastGoodCopy() {}

  // Whether this store holds its data folder: only then may the game write any file there.
  virtual bool ownsDataFolder() const { return false; }

  // How many sets have failed since the store opened (disk full, file locked); each failure keeps
  // the old value, so a caller that compares the count before and after its sets knows whether
  // they were stored.
  virtual uint64_t failedSets() const { return 0; }
};

}  // namespace brio
