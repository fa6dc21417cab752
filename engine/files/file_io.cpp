#include "engine/files/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

namespace brio::files {
namespace {

// Closes a descriptor when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd& operator=(Fd&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_;
};

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::vector<std::string> partsOf(const std::string& name) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    parts.push_back(name.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Unique among the writes of every process on the folder, so two never share a temporary file.
std::string temporaryName(const std::string& last) {
  static std::atomic<unsigned> count{0};
  return last + "." + std::to_string(::getpid()) + "-" + std::to_string(count++) + ".partial";
}

}  // namespace

bool readRegularFile(const std::string& path, size_t cap, std::string& bytes, std::string& error) {
  // Without O_NONBLOCK the open of a pipe waits for a writer that may never come.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd) {
    error = path + ": " + (errno == ENOENT ? std::string("no such file") : "cannot be read (" + std::string(std::strerror(errno)) + ")");
    return false;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    error = path + ": cannot be read (" + std::strerror(errno) + ")";
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = path + ": cannot be read (" + kindOf(info.st_mode) + ", not a regular file)";
    return false;
  }
  auto tooLarge = [&] {
    error = path + ": is larger than " + (cap % (1u << 20) == 0 ? std::to_string(cap >> 20) + " MiB" : std::to_string(cap >> 10) + " KiB");
    return false;
  };
  if (static_cast<uintmax_t>(info.st_size) > cap) return tooLarge();
  // The file may grow while it is read: never take more than one byte past the cap.
  std::string text(static_cast<size_t>(info.st_size) + 1, '\0');
  size_t have = 0;
  for (;;) {
    if (have == text.size()) {
      if (text.size() > cap) return tooLarge();
      text.resize(std::min(cap + 1, text.size() * 2 + 4096));
    }
    ssize_t n = ::read(fd.get(), text.data() + have, text.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = path + ": cannot be read (" + std::strerror(errno) + ")";
      return false;
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  if (have > cap) return tooLarge();
  text.resize(have);
  bytes = std::move(text);
  return true;
}

bool writeInFolder(const std::string& folder, const std::string& name, const std::string& bytes,
                   std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folder, ec);
  // The data folder itself may be a symlink the player set up; nothing below it may be.
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir) {
    error = folder + ": " + std::strerror(errno);
    return false;
  }
  std::vector<std::string> parts = partsOf(name);
  std::string reached = folder;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    reached += "/" + parts[i];
    if (::mkdirat(dir.get(), parts[i].c_str(), 0755) != 0 && errno != EEXIST) {
      error = reached + ": " + std::strerror(errno);
      return false;
    }
    Fd next(::openat(dir.get(), parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next) {
      const int why = errno;
      struct stat info {};
      const bool link = ::fstatat(dir.get(), parts[i].c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
      error = reached + ": " + (link ? std::string("is a symlink; files are not written through one") : std::strerror(why));
      return false;
    }
    dir = std::move(next);
  }
  const std::string& last = parts.back();
  const std::string target = reached + "/" + last;
  const std::string temp = temporaryName(last);
  // O_EXCL with O_CREAT never follows a symlink: a link planted at the name fails the open.
  Fd out(::openat(dir.get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!out) {
    error = reached + "/" + temp + ": " + std::strerror(errno);
    return false;
  }
  bool ok = writeAll(out.get(), bytes) && ::fsync(out.get()) == 0;
  int why = errno;
  ok = ::close(out.release()) == 0 && ok;
  if (!ok) {
    ::unlinkat(dir.get(), temp.c_str(), 0);
    error = target + ": " + std::strerror(why);
    return false;
  }
  // A rename replaces a symlink at the final name with the file; it never writes through it.
  if (::renameat(dir.get(), temp.c_str(), dir.get(), last.c_str()) != 0) {
    error = target + ": " + std::strerror(errno);
    ::unlinkat(dir.get(), temp.c_str(), 0);
    return false;
  }
  ::fsync(dir.get());
  return true;
}

}  // namespace brio::files
