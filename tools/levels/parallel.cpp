/*
 * Spreads rides over forked processes and gathers the results in job order. rideAll keeps up to
 * `jobs` children going; start forks one, which writes its ride as a JSON report into a pipe, and
 * finish makes a Ride of the pipe's text and the exit status. The index in each Child leads a ride
 * back to its slot, whatever order the children end in.
 */
#include "parallel.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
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

bool start(const std::string& contentDir, const Job& job, size_t index, Child& child) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  // Text still waiting in stdio buffers would be copied by the fork and could then be printed by
  // both processes.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (pid == 0) {
    close(fds[0]);
    const std::string text = json({ride(contentDir, job.level, {}, job.rider)});
    // write may take only part of the text, so the loop goes on from what was sent. After an error
    // the text stays cut short, and finish then finds no ride in it.
    for (size_t sent = 0; sent < text.size();) {
      const ssize_t n = write(fds[1], text.data() + sent, text.size() - sent);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    // _exit leaves out the exit handlers and static destructors inherited from the parent.
    _exit(0);
  }
  // read reports the end of the pipe only once every writing end is closed; with this one open,
  // finish would wait for ever.
  close(fds[1]);
  child = {pid, fds[0], index, {}};
  return true;
}

// Reads the report of a child that has ended with `status`. A report is far smaller than a
// pipe holds, so it waits there for the read.
Ride finish(Child& child, int status, const Job& job) {
  char buffer[4096];
  ssize_t n;
  while ((n = read(child.out, buffer, sizeof buffer)) > 0) child.text.append(buffer, static_cast<size_t>(n));
  close(child.out);
  std::vector<Ride> rides = fromJson(child.text);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && rides.size() == 1) return rides.front();
  Ride r;
  r.level = job.level;
  r.rider = job.rider.name;
  r.bike = job.rider.bike;
  r.problem = WIFSIGNALED(status) ? "the ride's process died of signal " + std::to_string(WTERMSIG(status))
                                  : "the ride's process sent no report";
  return r;
}
}  // namespace

std::vector<Ride> rideAll(const std::string& contentDir, const std::vector<std::string>& levels, int jobs) {
  std::vector<Job> all;
  for (const std::string& level : levels) all.push_back({level, {}});
  return rideAll(contentDir, all, jobs);
}

std::vector<Ride> rideAll(const std::string& contentDir, const std::vector<Job>& levels, int jobs) {
  std::vector<Ride> rides(levels.size());
  if (jobs <= 1) {
    for (size_t i = 0; i < levels.size(); ++i) rides[i] = ride(contentDir, levels[i].level, {}, levels[i].rider);
    return rides;
  }
  std::vector<Child> running;
  size_t next = 0;
  while (next < levels.size() || !running.empty()) {
    while (next < levels.size() && running.size() < static_cast<size_t>(jobs)) {
      Child child;
      if (!start(contentDir, levels[next], next, child)) {
        rides[next] = ride(contentDir, levels[next].level, {}, levels[next].rider);  // no process to spare: here, then
      } else {
        running.push_back(child);
      }
      ++next;
    }
    // Nothing runs here only when the last jobs were ridden in this process, and then the outer
    // test ends the loop.
    if (running.empty()) continue;
    // Whichever ends first; each ride keeps its place in the report.
    int status = 0;
    pid_t ended = waitpid(-1, &status, 0);
    if (ended < 0) ended = waitpid(running.front().pid, &status, 0);
    if (ended < 0) ended = running.front().pid;  // reaped elsewhere: its pipe still holds the report
    // A pid that is not in `running` matches nothing, and the outer loop waits again.
    for (size_t i = 0; i < running.size(); ++i) {
      if (running[i].pid != ended) continue;
      // Copied before the erase, which moves the later entries down into this place.
      Child child = running[i];
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
      rides[child.index] = finish(child, status, levels[child.index]);
      break;
    }
  }
  return rides;
}

}  // namespace brio::levels
