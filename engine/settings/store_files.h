#pragma once
// The files of the settings store in its folder and the file moves its recovery makes.
#include <string>

namespace brio::settings {

struct StorePaths {
  explicit StorePaths(const std::string& directory);
  std::string directory;
  std::string database;      // settings.db
  std::string lastGood;      // settings.last-good.db
  std::string lastGoodTemp;  // written in full, then renamed over lastGood
  std::string lock;          // settings.lock
};

// One game per data folder: an exclusive flock on settings.lock, held while the object lives and
// let go by the system if the process dies, so a killed game never leaves the folder locked.
class FolderLock {
 public:
  enum class Result { Held, InUse, Failed };
  FolderLock() = default;
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock of `directory` without waiting; `error` says why when it fails.
  Result take(const std::string& directory, std::string& error);

 private:
  int fd_ = -1;
};

// How many damaged copies of one file are kept: enough to look back over a run of accidents,
// few enough that a file damaged again and again does not fill the folder.
inline constexpr int kKeptDamagedCopies = 5;

// Moves `path` with its -wal and -shm companions to `path`.damaged-N (N one past the highest
// kept) and returns the new name, removing the copies older than the newest kKeptDamagedCopies;
// empty with `error` set when the main file could not be moved.
std::string moveAside(const std::string& path, std::string& error);

// Removes `path` and any -wal, -shm or -journal left next to it.
void removeDatabaseFiles(const std::string& path);

// Renames `from` over `to` and makes the rename durable.
bool replaceFile(const std::string& from, const std::string& to, std::string& error);

// The local modification time of `path` as "YYYY-MM-DD HH:MM"; "an unknown time" if unreadable.
std::string modificationTimeText(const std::string& path);

}  // namespace brio::settings
