/*
 * Names the store's files, locks its folder and does the renames that recovery relies on.
 * openSqliteSettings takes the lock before it moves anything, and a successful move or replacement
 * ends with a sync of the folder. Failed locks and renames come back as an error text; failed
 * removals are ignored.
 */
#include "engine/settings/store_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace brio::settings {
namespace fs = std::filesystem;

namespace {

const char* const kCompanions[] = {"-wal", "-shm"};

// All three names must be free: a lone settings.db.damaged-1-wal makes moveAside go on to
// damaged-2 rather than overwrite it.
bool taken(const std::string& path) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(path, ec))) return true;
  for (const char* suffix : kCompanions) {
    if (fs::exists(fs::symlink_status(path + suffix, ec))) return true;
  }
  return false;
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

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    // Closing the old descriptor releases the lock it held. Clearing the other object's descriptor
    // below keeps its destructor from releasing the one taken over.
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FolderLock::Result FolderLock::take(const std::string& directory, std::string& error) {
  std::string path = StorePaths(directory).lock;
  // Close-on-exec keeps a child program from inheriting the descriptor and with it the lock.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return Result::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved at once because close may change errno.
    int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) return Result::InUse;
    error = std::strerror(why);
    return Result::Failed;
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return Result::Held;
}

std::string moveAside(const std::string& path, std::string& error) {
  std::string target;
  for (int n = 1;; ++n) {
    target = path + ".damaged-" + std::to_string(n);
    if (!taken(target)) break;
  }
  std::error_code ec;
  // The main file goes first, so a failure here leaves the whole set in place.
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
    // The old name must end up free, so a companion that cannot follow is deleted.
    if (ec) fs::remove(companion, ec);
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
  // The rename swaps the name in one step, so there is no moment with a half-written file under
  // `to`.
  fs::rename(from, to, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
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
