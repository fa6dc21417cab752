// Keeps to the game's side: platform/ and the game folders.
#include "core/Brio.h"
#include "platform/world.h"

int probe() { return 0; }
