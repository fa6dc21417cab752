/*
 * Rides levels in forked child processes, at most `jobs` at a time, so that a crash costs only its
 * own level. Each child writes its ride as JSON into a pipe and exits; the parent reads the pipe
 * to its end, reaps the child and stores the result under the level's index, which keeps the order
 * of the list. With one job or fewer, or when no child can be started, the ride happens in the
 * calling process.
 */
#include "parallel.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "report.h"

namespace brio::levels {

namespace {
struct Child {
  pid_t pid = -1;
  int out = -1;
  size_t index = 0;
  std::string text;
};

bool start(const std::string& contentDir, const std::string& level, size_t index, Child& child) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  // Buffered output would be copied into the child and could be printed twice.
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
      // A write may take only part of the text, so the loop goes on from what was sent.
      const ssize_t n = write(fds[1], text.data() + sent, text.size() - sent);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    _exit(0);
  }
  // While the parent held this end open, its read would never see the end of the report.
  close(fds[1]);
  child = {pid, fds[0], index, {}};
  return true;
}

// Reads the child's report to its end and waits for it.
Ride finish(Child& child, const std::string& level) {
  char buffer[4096];
  ssize_t n;
  while ((n = read(child.out, buffer, sizeof buffer)) > 0) child.text.append(buffer, static_cast<size_t>(n));
  close(child.out);
  int status = 0;
  // Waits only after reading: a child blocked on a full pipe could not exit.
  waitpid(child.pid, &status, 0);
  std::vector<Ride> rides = fromJson(child.text);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && rides.size() == 1) return rides.front();
  Ride r;
  r.level = level;
  r.problem = WIFSIGNALED(status) ? "the ride's process died of signal " + std::to_string(WTERMSIG(status))
                                  : "the ride's process sent no report";
  return r;
}
}  // namespace

std::vector<Ride> rideAll(const std::string& contentDir, const std::vector<std::string>& levels, int jobs) {
  std::vector<Ride> rides(levels.size());
  if (jobs <= 1) {
    for (size_t i = 0; i < levels.size(); ++i) rides[i] = ride(contentDir, levels[i]);
    return rides;
  }
  std::vector<Child> running;
  size_t next = 0;
  while (next < levels.size() || !running.empty()) {
    while (next < levels.size() && running.size() < static_cast<size_t>(jobs)) {
      Child child;
      if (!start(contentDir, levels[next], next, child)) {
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
    rides[child.index] = finish(child, levels[child.index]);
  }
  return rides;
}

}  // namespace brio::levels
