// Game code reaching a library behind the platform.
#include <SDL.h>

int probe() { return 0; }
