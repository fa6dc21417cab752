/*
 * Names the store's files, holds the folder lock and carries out the renames that put a damaged
 * database aside or a finished copy in place. Each successful move ends with a sync of the folder.
 * Damaged copies are numbered from what the folder already holds, so no counter is stored
 * anywhere. Failures of the main steps come back as text, while the cleanup of leftovers ignores
 * its errors.
 */
#include "engine/settings/store_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace brio::settings {
namespace fs = std::filesystem;

namespace {

const char* const kCompanions[] = {"-wal", "-shm"};

// The numbers of the damaged copies of `path` in its folder ("settings.db.damaged-N", any companion).
std::vector<int> damagedNumbers(const std::string& path) {
  // A copy and its companions share one number: "settings.db.damaged-3" and
  // "settings.db.damaged-3-wal" both yield 3, so the list may hold duplicates, in no set order. A
  // folder that cannot be opened gives an empty list.
  const fs::path file(path);
  const std::string head = file.filename().string() + ".damaged-";
  std::vector<int> numbers;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.compare(0, head.size(), head) != 0) continue;
    const size_t end = name.find_first_not_of("0123456789", head.size());
    const std::string digits = name.substr(head.size(), end == std::string::npos ? std::string::npos : end - head.size());
    // Nine digits at most keep std::stoi, and the one that moveAside adds to the highest number,
    // within int.
    if (digits.empty() || digits.size() > 9) continue;
    numbers.push_back(std::stoi(digits));
  }
  return numbers;
}

void removeDamagedCopy(const std::string& path, int n) {
  std::error_code ec;
  const std::string copy = path + ".damaged-" + std::to_string(n);
  fs::remove(copy, ec);
  for (const char* suffix : kCompanions) fs::remove(copy + suffix, ec);
}

// A rename is only durable once the folder that holds it is synced.
void syncDirectory(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

StorePaths::StorePaths(const std::string& dir)
    : directory(dir),
      database((fs::path(dir) / "settings.db").string()),
      lastGood((fs::path(dir) / "settings.last-good.db").string()),
      lastGoodTemp((fs::path(dir) / "settings.last-good.db.tmp").string()),
      lock((fs::path(dir) / "settings.lock").string()) {}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

// Closing the old descriptor lets go of the lock this object held. The source is left at -1 so
// that its destructor cannot close the descriptor now owned here.
FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FolderLock::Result FolderLock::take(const std::string& directory, std::string& error) {
  std::string path = StorePaths(directory).lock;
  // Not through a symlink: the lock would create or hold a file elsewhere.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return Result::Failed;
  }
  // The lock belongs to the open file description, so a second take on a folder this same object
  // already holds also answers InUse.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close may overwrite errno.
    int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) return Result::InUse;
    error = std::strerror(why);
    return Result::Failed;
  }
  // An earlier lock is let go only once the new one is held, so a failed take leaves it in place.
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return Result::Held;
}

std::string moveAside(const std::string& path, std::string& error) {
  const std::vector<int> earlier = damagedNumbers(path);
  const int n = earlier.empty() ? 1 : *std::max_element(earlier.begin(), earlier.end()) + 1;
  const std::string target = path + ".damaged-" + std::to_string(n);
  std::error_code ec;
  // The main file goes first: if that fails, the companions still lie beside it.
  fs::rename(path, target, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  // A companion left behind would be replayed onto whatever file takes the name next.
  for (const char* suffix : kCompanions) {
    std::string companion = path + suffix;
    if (!fs::exists(fs::symlink_status(companion, ec))) continue;
    fs::rename(companion, target + suffix, ec);
    if (ec) fs::remove(companion, ec);
  }
  for (int old : earlier) {
    // With copies 1 to 5 present n is 6, so copy 1 goes (1 <= 6 - 5) and 2 to 6 remain.
    if (old <= n - kKeptDamagedCopies) removeDamagedCopy(path, old);
  }
  syncDirectory(fs::path(path).parent_path().string());
  return target;
}

void removeDatabaseFiles(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
  for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(path + suffix, ec);
}

bool replaceFile(const std::string& from, const std::string& to, std::string& error) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  // Only the folder entry is synced here, so the contents of `from` must already be on disk.
  syncDirectory(fs::path(to).parent_path().string());
  return true;
}

std::string modificationTimeText(const std::string& path) {
  struct stat info {};
  std::tm local {};
  if (::stat(path.c_str(), &info) != 0 || !localtime_r(&info.st_mtime, &local)) {
    return "an unknown time";
  }
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

}  // namespace brio::settings
