/*
 * Reads and writes whole files by name, on disk or in a map in memory. Both kinds of storage put
 * names through the same rule first, so a name refused on disk is refused in memory too. Failures
 * are reported by a false result and a message in `error`.
 */
#include "engine/files/folder_storage.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/settings/store_files.h"

namespace brio {

namespace fs = std::filesystem;

// Checks the parts between slashes one by one. A part made of dots alone is refused, so ".."
// cannot lead out of the folder, while "a..b" is allowed.
bool Storage::plainName(std::string_view name) {
  if (name.empty() || name.size() > 200) return false;
  size_t start = 0;
  // The <= gives a trailing slash one more round: for "a/" start is 2, equal to the size, and the
  // empty part is refused.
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
bool refused(const std::string& name, std::string& error) {
  if (Storage::plainName(name)) return false;
  error = "\"" + name + "\" is not a plain file name";
  return true;
}
}  // namespace

std::string FolderStorage::where(const std::string& name) const { return (fs::path(directory_) / name).string(); }

bool FolderStorage::exists(const std::string& name) const {
  std::error_code ec;
  // With the error_code, a failed lookup counts as "does not exist" and does not throw.
  return plainName(name) && fs::is_regular_file(where(name), ec);
}

bool FolderStorage::read(const std::string& name, std::string& bytes, std::string& error) const {
  if (refused(name, error)) return false;
  std::ifstream in(where(name), std::ios::binary);
  if (!in) {
    error = where(name) + ": " + (exists(name) ? "cannot be read" : "no such file");
    return false;
  }
  std::ostringstream all;
  all << in.rdbuf();
  bytes = all.str();
  return true;
}

// The bytes go to a second file beside the target, which takes its place only once fully written
// and closed. A failure before that leaves the old contents as they were.
bool FolderStorage::write(const std::string& name, const std::string& bytes, std::string& error) {
  if (refused(name, error)) return false;
  const fs::path target = where(name);
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) {
    error = target.parent_path().string() + ": " + ec.message();
    return false;
  }
  const std::string temp = target.string() + ".partial";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    error = temp + ": " + std::strerror(errno);
    return false;
  }
  // The order matters: fflush hands the C library's buffer to the system, and only then can fsync
  // push it to the disk.
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
  // Saved now because fclose may overwrite errno.
  const int saved = errno;
  // fclose stands first so that the file is closed even when writing failed.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    error = temp + ": " + std::strerror(saved);
    fs::remove(temp, ec);
    return false;
  }
  std::string why;
  if (!settings::replaceFile(temp, target.string(), why)) {
    error = target.string() + ": " + why;
    fs::remove(temp, ec);
    return false;
  }
  return true;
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
