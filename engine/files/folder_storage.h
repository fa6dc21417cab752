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
