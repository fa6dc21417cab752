// Preloaded into a game by side_by_side.sh: counts the frames it presents (SDL 2's and SDL 1.2's
// buffer swaps) and appends to $PEER_PROBE_LOG "frames <count> <unix time>" for each of the first
// 60 frames (to tell a loading screen from the menu) and then twice a second, and
// once, $PEER_SMAPS_AT seconds after the first frame, "anon <kB>": the process's anonymous memory
// (heap included) from /proc/self/smaps_rollup. Lines rather than an exit report, since the peer
// is stopped by a signal.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static long frames;
static double first = -1, lastWrite;
static int memoryTaken;

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static void append(const char* line) {
  const char* path = getenv("PEER_PROBE_LOG");
  if (!path) return;
  int fd = open(path, O_WRONLY | O_APPEND | O_CREAT, 0644);
  if (fd < 0) return;
  ssize_t ignored = write(fd, line, strlen(line));
  (void)ignored;
  close(fd);
}

static void anonymousMemory(void) {
  FILE* f = fopen("/proc/self/smaps_rollup", "r");
  if (!f) return;
  char line[256], out[64];
  while (fgets(line, sizeof line, f)) {
    long kb = 0;
    if (sscanf(line, "Anonymous: %ld kB", &kb) == 1) {
      snprintf(out, sizeof out, "anon %ld\n", kb);
      append(out);
    }
  }
  fclose(f);
}

static void presented(void) {
  double t = now();
  char line[96];
  ++frames;
  if (first < 0) {
    first = t;
    snprintf(line, sizeof line, "first %.6f\n", t);
    append(line);
  }
  if (frames <= 60 || t - lastWrite >= 0.5) {
    lastWrite = t;
    snprintf(line, sizeof line, "frames %ld %.6f\n", frames, t);
    append(line);
  }
  const char* at = getenv("PEER_SMAPS_AT");
  if (at && !memoryTaken && t - first >= atof(at)) {
    memoryTaken = 1;
    anonymousMemory();
  }
}

void SDL_GL_SwapWindow(void* window) {
  static void (*real)(void*);
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  real(window);
  presented();
}

void SDL_GL_SwapBuffers(void) {
  static void (*real)(void);
  if (!real) real = (void (*)(void))dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers");
  real();
  presented();
}
