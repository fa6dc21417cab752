#pragma once
#include <string>

namespace brio {

// $XDG_DATA_HOME/brio-trials, else ~/.local/share/brio-trials; empty when neither is known.
std::string defaultDataDir();

}  // namespace brio
