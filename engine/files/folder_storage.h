#pragma once
// The game's files: in a folder on disk (the data folder), or in memory for tests and runs
// without a data folder.
#include <map>
#include <memory>
#include <string>

#include "platform/storage.h"

namespace brio {

class FolderStorage final : public Storage {
 public:
  // Only the copy of the game that owns the data folder (holds the store's lock) writes to it;
  // another copy reads it and has every write refused.
  enum class Writes { Allowed, Refused };
  explicit FolderStorage(std::string directory, Writes writes = Writes::Allowed)
      : directory_(std::move(directory)), writes_(writes) {}
  bool read(const std::string& name, std::string& bytes, std::string& error) const override;
  bool write(const std::string& name, const std::string& bytes, std::string& error) override;
  bool exists(const std::string& name) const override;
  std::string where(const std::string& name) const override;

 private:
  std::string directory_;
  Writes writes_;
};

// The content folder, read through the same name rule; never written.
class FolderContentFiles final : public ContentFiles {
 public:
  explicit FolderContentFiles(std::string directory) : folder_(std::move(directory), FolderStorage::Writes::Refused) {}
  bool read(const std::string& name, std::string& bytes, std::string& error) const override {
    return folder_.read(name, bytes, error);
  }

 private:
  FolderStorage folder_;
};

class MemoryStorage final : public Storage {
 public:
  bool read(const std::string& name, std::string& bytes, std::string& error) const override;
  bool write(const std::string& name, const std::string& bytes, std::string& error) override;
  bool exists(const std::string& name) const override { return files_.count(name) > 0; }
  std::string where(const std::string& name) const override { return "memory:" + name; }

 private:
  std::map<std::string, std::string> files_;
};

}  // namespace brio
