// Game code reaching the app's wiring.
#include "app/backends.h"

int probe() { return 0; }
