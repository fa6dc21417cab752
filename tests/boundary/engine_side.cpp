// Keeps to the engine's side: engine/ and platform/.
#include "engine/runtime/frame_loop.h"
#include "platform/world.h"

int probe() { return 0; }
