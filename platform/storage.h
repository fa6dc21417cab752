#pragma once
// Whole files the game keeps in its data folder (replays), named by a relative path such as
// "replays/AirportLevel_1.best". A name is plain: letters, digits and "_-." in parts separated
// by "/", no empty part and no part of dots only; any other name is refused, so a name never
// reaches outside the folder. A write goes to a temporary file that is then renamed over the
// old one, so a crash leaves the old file or the new one, never half of either.
#include <string>
#include <string_view>

namespace brio {

class Storage {
 public:
  virtual ~Storage() = default;
  // The file's bytes; false with `error` saying why (missing, unreadable, a refused name).
  virtual bool read(const std::string& name, std::string& bytes, std::string& error) const = 0;
  // Creates the folders it needs; false with `error` saying why.
  virtual bool write(const std::string& name, const std::string& bytes, std::string& error) = 0;
  virtual bool exists(const std::string& name) const = 0;
  // Where `name` lives, for messages.
  virtual std::string where(const std::string& name) const = 0;

  static bool plainName(std::string_view name);
};

// The files the game ships with in its content folder, read only (demonstration runs). Names
// follow the same rule as the data folder's.
class ContentFiles {
 public:
  virtual ~ContentFiles() = default;
  virtual bool read(const std::string& name, std::string& bytes, std::string& error) const = 0;
};

}  // namespace brio
