// Game code reaching into the engine.
#include "engine/runtime/frame_loop.h"

int probe() { return 0; }
