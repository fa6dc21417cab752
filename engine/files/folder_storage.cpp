/*
 * Stores named files in a folder or in memory behind one name rule, which both kinds apply before
 * a read or write. Folder access then goes through the file helpers, which do the capped read and
 * the replacing write.
 */
#include "engine/files/folder_storage.h"

#include <filesystem>

#include "engine/files/file_io.h"

namespace brio {

namespace fs = std::filesystem;

// Accepts relative paths such as "replays/a-1.bin". Empty parts rule out "/a", "a//b" and "a/";
// parts made only of dots rule out "." and "..".
bool Storage::plainName(std::string_view name) {
  if (name.empty() || name.size() > 200) return false;
  size_t start = 0;
  // The <= matters: after "a/" start equals the size, and one more round finds the empty last
  // part.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part.find_first_not_of('.') == std::string_view::npos) return false;
    for (char c : part) {
      bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
      if (!ok) return false;
    }
    start = end + 1;
  }
  return true;
}

namespace {
// True means stop, with `error` filled in.
bool refused(const std::string& name, std::string& error) {
  if (Storage::plainName(name)) return false;
  error = "\"" + name + "\" is not a plain file name";
  return true;
}
}  // namespace

// Joining an absolute name would drop the directory, so callers that touch the disk check the name
// first.
std::string FolderStorage::where(const std::string& name) const { return (fs::path(directory_) / name).string(); }

// The error_code form makes a filesystem error count as absent instead of throwing.
bool FolderStorage::exists(const std::string& name) const {
  std::error_code ec;
  return plainName(name) && fs::is_regular_file(where(name), ec);
}

bool FolderStorage::read(const std::string& name, std::string& bytes, std::string& error) const {
  if (refused(name, error)) return false;
  return files::readRegularFile(where(name), files::kLargestReplay, bytes, error);
}

bool FolderStorage::write(const std::string& name, const std::string& bytes, std::string& error) {
  if (refused(name, error)) return false;
  if (writes_ == Writes::Refused) {
    error = where(name) + ": not written: " + files::kFolderOfAnotherCopy;
    return false;
  }
  return files::writeInFolder(directory_, name, bytes, error);
}

bool MemoryStorage::read(const std::string& name, std::string& bytes, std::string& error) const {
  if (refused(name, error)) return false;
  auto it = files_.find(name);
  if (it == files_.end()) {
    error = where(name) + ": no such file";
    return false;
  }
  bytes = it->second;
  return true;
}

bool MemoryStorage::write(const std::string& name, const std::string& bytes, std::string& error) {
  if (refused(name, error)) return false;
  files_[name] = bytes;
  return true;
}

}  // namespace brio
