#pragma once
// The browser build's way of running: the browser's file storage is mounted and read back
// before the game starts, and the game then ticks on the browser's animation frames.
#include "app/options.h"

namespace brio {

bool inBrowser();
// Starts the game in the browser; the page keeps running it after this returns.
int runInBrowser(const Options& options);

}  // namespace brio
