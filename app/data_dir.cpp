#include "app/data_dir.h"

#include <cstdlib>

namespace brio {

std::string defaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return std::string(xdg) + "/brio-trials";
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::string(home) + "/.local/share/brio-trials";
  return {};
}

}  // namespace brio
