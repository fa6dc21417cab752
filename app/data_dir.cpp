#include "app/data_dir.h"

#include <cstdlib>

namespace brio {

std::string defaultDataDir() {
#ifdef __EMSCRIPTEN__
  return "/data";  // the browser's storage, mounted by the page's start-up
#else
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return std::string(xdg) + "/brio-trials";
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::string(home) + "/.local/share/brio-trials";
  return {};
#endif
}

}  // namespace brio
