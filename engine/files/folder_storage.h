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
  explicit FolderStorage(std::string directory) : directory_(std::move(directory)) {}
  bool read(const std::string& name, std::string& bytes, std::string& error) const override;
  bool write(const std::string& name, const std::string& bytes, std::string& error) override;
  bool exists(const std::string& name) const override;
  std::string where(const std::string& name) const override;

 private:
  std::string directory_;
};

// The content folder, read through the same name rule.
class FolderContentFiles final : public ContentFiles {
 public:
  explicit FolderContentFiles(std::string directory) : folder_(std::move(directory)) {}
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
