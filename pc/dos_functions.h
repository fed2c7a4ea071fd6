// The DOS functions (AH of interrupt 21h) that the programs and their start-up call and that our
// DOS answers, and the subfunctions (AL) they are called with. This header is part of the
// freestanding set and is read by the start-up's assembly too.
#pragma once

#include "pc/asm_constant.h"

#ifndef __ASSEMBLER__
#include <cstdint>

namespace pc::dos_function {
#endif

PC_CONSTANT(std::uint8_t, kSetDrive, 0x0E);          // DL drive (0 = A:)
PC_CONSTANT(std::uint8_t, kGetDrive, 0x19);          // AL drive (0 = A:)
PC_CONSTANT(std::uint8_t, kSetDta, 0x1A);            // DS:DX: the disk transfer area
PC_CONSTANT(std::uint8_t, kSetVector, 0x25);         // AL vector, DS:DX handler
PC_CONSTANT(std::uint8_t, kParseName, 0x29);         // DS:SI text, ES:DI a file control block
PC_CONSTANT(std::uint8_t, kGetTime, 0x2C);           // CH:CL hours, minutes; DH:DL seconds, 1/100
PC_CONSTANT(std::uint8_t, kGetVersion, 0x30);        // AL major, AH minor
PC_CONSTANT(std::uint8_t, kKeepResident, 0x31);      // AL exit code, DX paragraphs kept
PC_CONSTANT(std::uint8_t, kBreakSetting, 0x33);      // AL kGetBreak or kSetBreak, DL the setting
PC_CONSTANT(std::uint8_t, kGetVector, 0x35);         // AL vector: ES:BX
PC_CONSTANT(std::uint8_t, kChangeDirectory, 0x3B);   // DS:DX directory
PC_CONSTANT(std::uint8_t, kCreate, 0x3C);            // DS:DX name, CX attributes: AX handle
PC_CONSTANT(std::uint8_t, kOpen, 0x3D);              // DS:DX name, AL access and sharing: AX handle
PC_CONSTANT(std::uint8_t, kClose, 0x3E);             // BX handle
PC_CONSTANT(std::uint8_t, kRead, 0x3F);              // BX handle, CX count, DS:DX buffer
PC_CONSTANT(std::uint8_t, kWrite, 0x40);             // BX handle, CX count, DS:DX bytes
PC_CONSTANT(std::uint8_t, kDelete, 0x41);            // DS:DX name
PC_CONSTANT(std::uint8_t, kSeek, 0x42);              // BX handle, AL method, CX:DX distance
PC_CONSTANT(std::uint8_t, kAttributes, 0x43);        // DS:DX name, AL 0 get or 1 set, CX
PC_CONSTANT(std::uint8_t, kDeviceControl, 0x44);     // AL kGetDeviceInfo, BX handle: DX
PC_CONSTANT(std::uint8_t, kGetDirectory, 0x47);      // DL drive (1 = A:), DS:SI 64 bytes
PC_CONSTANT(std::uint8_t, kAllocateMemory, 0x48);    // BX paragraphs: AX segment, or BX the most
PC_CONSTANT(std::uint8_t, kFreeMemory, 0x49);        // ES block
PC_CONSTANT(std::uint8_t, kResizeMemory, 0x4A);      // ES block, BX paragraphs
PC_CONSTANT(std::uint8_t, kExecute, 0x4B);           // AL kLoadAndRun, DS:DX name, ES:BX block
PC_CONSTANT(std::uint8_t, kTerminate, 0x4C);         // AL exit code
PC_CONSTANT(std::uint8_t, kGetReturnCode, 0x4D);     // AL the exit code of the program run last
PC_CONSTANT(std::uint8_t, kFindFirst, 0x4E);         // DS:DX pattern, CX attributes
PC_CONSTANT(std::uint8_t, kFindNext, 0x4F);          // the find record in the disk transfer area
PC_CONSTANT(std::uint8_t, kRename, 0x56);            // DS:DX from, ES:DI to
PC_CONSTANT(std::uint8_t, kGetExtendedError, 0x59);  // BX 0: AX code, BH class, BL action
PC_CONSTANT(std::uint8_t, kTrueName, 0x60);          // DS:SI name, ES:DI 128 bytes: the full path
PC_CONSTANT(std::uint8_t, kCommit, 0x68);            // BX handle

// Subfunctions, in AL.
PC_CONSTANT(std::uint8_t, kGetBreak, 0x00);        // of kBreakSetting
PC_CONSTANT(std::uint8_t, kSetBreak, 0x01);        // of kBreakSetting
PC_CONSTANT(std::uint8_t, kGetDeviceInfo, 0x00);   // of kDeviceControl
PC_CONSTANT(std::uint8_t, kLoadAndRun, 0x00);      // of kExecute
PC_CONSTANT(std::uint8_t, kSkipSeparators, 0x01);  // of kParseName

// How a child program ended, as kGetReturnCode tells it in AH.
PC_CONSTANT(std::uint8_t, kEndedNormally, 0x00);         // 4Ch, or a return to its PSP
PC_CONSTANT(std::uint8_t, kEndedByControlC, 0x01);       // DOS's Ctrl-C handler ended it
PC_CONSTANT(std::uint8_t, kEndedByCriticalError, 0x02);  // a critical-error handler said Abort
PC_CONSTANT(std::uint8_t, kEndedResident, 0x03);         // 31h: it ended and stayed in memory

// Of the multiplex interrupt (vector kMultiplex), in AX: the program gives the rest of its time
// slice to a multitasker. AL 0 back says that one took it; AL unchanged, that none is there.
PC_CONSTANT(std::uint16_t, kReleaseTimeSlice, 0x1680);
PC_CONSTANT(std::uint8_t, kTimeSliceTaken, 0x00);

#ifndef __ASSEMBLER__
}  // namespace pc::dos_function
#endif
