// Compiles the PC's interface headers on their own in the freestanding build.
#include "pc/bytes.h"
#include "pc/pc.h"
