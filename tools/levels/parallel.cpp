#include "parallel.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "report.h"

namespace brio::levels {

namespace {
using Clock = std::chrono::steady_clock;

// How often the parent looks for a child that has ended or run out of time.
constexpr auto kLook = std::chrono::milliseconds(20);

struct Child {
  pid_t pid = -1;
  int out = -1;
  size_t index = 0;
  std::string text;
  Clock::time_point deadline;
};

bool start(const std::string& contentDir, const Job& job, size_t index, int seconds, Child& child) {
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
    const std::string text = json({ride(contentDir, job.level, {}, job.rider)});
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

Ride unreported(const Job& job, Ride::Outcome outcome, std::string problem) {
  Ride r;
  r.level = job.level;
  r.rider = job.rider.name;
  r.bike = job.rider.bike;
  r.outcome = outcome;
  r.problem = std::move(problem);
  return r;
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
  return unreported(job, Ride::Outcome::Died,
                    WIFSIGNALED(status) ? "the ride's process died of signal " + std::to_string(WTERMSIG(status)) + " (" +
                                              strsignal(WTERMSIG(status)) + ")"
                                        : "the ride's process sent no report");
}

// Stops a child past its deadline; its level is reported as timed out.
Ride stop(Child& child, const Job& job, int seconds) {
  kill(child.pid, SIGKILL);
  waitpid(child.pid, nullptr, 0);
  close(child.out);
  return unreported(job, Ride::Outcome::TimedOut,
                    "sent no report within " + std::to_string(seconds) + " s; its process was stopped");
}
}  // namespace

std::vector<Ride> rideAll(const std::string& contentDir, const std::vector<std::string>& levels, int jobs,
                          int secondsEach) {
  std::vector<Job> all;
  for (const std::string& level : levels) all.push_back({level, {}});
  return rideAll(contentDir, all, jobs, secondsEach);
}

// Every ride in a process of its own, one at a time too: only a process can be given a time limit.
std::vector<Ride> rideAll(const std::string& contentDir, const std::vector<Job>& levels, int jobs, int secondsEach) {
  std::vector<Ride> rides(levels.size());
  std::vector<Child> running;
  size_t next = 0;
  while (next < levels.size() || !running.empty()) {
    while (next < levels.size() && running.size() < static_cast<size_t>(jobs)) {
      Child child;
      if (!start(contentDir, levels[next], next, secondsEach, child)) {
        rides[next] = ride(contentDir, levels[next].level, {}, levels[next].rider);  // no process to spare: here, then
      } else {
        running.push_back(child);
      }
      ++next;
    }
    if (running.empty()) continue;
    // Whichever ends first, or runs out of time first; each ride keeps its place in the report.
    for (bool done = false; !done;) {
      for (size_t i = 0; i < running.size() && !done; ++i) {
        Child child = running[i];
        int status = 0;
        const pid_t ended = waitpid(child.pid, &status, WNOHANG);
        const bool late = ended == 0 && Clock::now() >= child.deadline;
        if (ended == 0 && !late) continue;
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        // Reaped elsewhere (ended < 0): its pipe still holds the report.
        rides[child.index] = late ? stop(child, levels[child.index], secondsEach) : finish(child, status, levels[child.index]);
        done = true;
      }
      if (!done) std::this_thread::sleep_for(kLook);
    }
  }
  return rides;
}

}  // namespace brio::levels
