// A combination card's widgets; the card itself has no behaviour of its own.
#include "game/hud/ShowEffect.h"
