// The DOS calendar: the date that passes at midnight and the packed date and time that
// directory entries carry.
#pragma once

#include "pc/dos_types.h"
#include "pc/emulated/drive.h"

namespace pc {

DosDate NextDay(DosDate date);
FileStamp PackStamp(DosDate date, DosTime time);

}  // namespace pc
