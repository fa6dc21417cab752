#include "parallel.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "report.h"

namespace brio::levels {

namespace {
using Clock = std::chrono::steady_clock;

struct Child {
  pid_t pid = -1;
  int out = -1;
  size_t index = 0;
  std::string text;
  Clock::time_point deadline;
};

bool start(const std::string& contentDir, const std::string& level, size_t index, int seconds, Child& child) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (pid == 0) {
    close(fds[0]);
    const std::string text = json({ride(contentDir, level)});
    for (size_t sent = 0; sent < text.size();) {
      const ssize_t n = write(fds[1], text.data() + sent, text.size() - sent);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    _exit(0);
  }
  close(fds[1]);
  child = {pid, fds[0], index, {}, Clock::now() + std::chrono::seconds(seconds)};
  return true;
}

// Reads the child's report to its end, or until its deadline, and waits for it.
Ride finish(Child& child, const std::string& level, int seconds) {
  char buffer[4096];
  bool late = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(child.deadline - Clock::now()).count();
    pollfd ready{child.out, POLLIN, 0};
    const int n = left > 0 ? poll(&ready, 1, static_cast<int>(std::min<long long>(left, 60000))) : 0;
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) {
      if (Clock::now() < child.deadline) continue;
      late = true;
      kill(child.pid, SIGKILL);
      break;
    }
    const ssize_t got = read(child.out, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    child.text.append(buffer, static_cast<size_t>(got));
  }
  close(child.out);
  int status = 0;
  waitpid(child.pid, &status, 0);
  Ride r;
  r.level = level;
  if (late) {
    r.outcome = Ride::Outcome::TimedOut;
    r.problem = "sent no report within " + std::to_string(seconds) + " s; its process was stopped";
    return r;
  }
  std::vector<Ride> rides = fromJson(child.text);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && rides.size() == 1) return rides.front();
  r.outcome = Ride::Outcome::Died;
  r.problem = WIFSIGNALED(status) ? "the ride's process died of signal " + std::to_string(WTERMSIG(status)) + " (" +
                                        strsignal(WTERMSIG(status)) + ")"
                                  : "the ride's process sent no report";
  return r;
}
}  // namespace

std::vector<Ride> rideAll(const std::string& contentDir, const std::vector<std::string>& levels, int jobs,
                          int secondsEach) {
  std::vector<Ride> rides(levels.size());
  std::vector<Child> running;
  size_t next = 0;
  while (next < levels.size() || !running.empty()) {
    while (next < levels.size() && running.size() < static_cast<size_t>(jobs)) {
      Child child;
      if (!start(contentDir, levels[next], next, secondsEach, child)) {
        rides[next] = ride(contentDir, levels[next]);  // no process to spare: here, then
      } else {
        running.push_back(child);
      }
      ++next;
    }
    if (running.empty()) continue;
    // The oldest first: reports come back in order, and each child's pipe is drained by the one
    // read that waits for it.
    Child child = running.front();
    running.erase(running.begin());
    rides[child.index] = finish(child, levels[child.index], secondsEach);
  }
  return rides;
}

}  // namespace brio::levels
