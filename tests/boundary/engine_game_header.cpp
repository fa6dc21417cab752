// Engine code reaching up into the game.
#include "riding/bikeController.h"

int probe() { return 0; }
