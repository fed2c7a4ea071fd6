// Compiles the PC's interface headers on their own in the freestanding build.
#include "pc/bios_data_area.h"
#include "pc/bios_keyboard.h"
#include "pc/bios_video.h"
#include "pc/bytes.h"
#include "pc/interrupt_vectors.h"
#include "pc/pc.h"
#include "pc/video_ports.h"
