// The writing operations that TALVSET needs beside the file layer's reading ones, in the same
// manner: each clears the layer's error state when it starts and records its failure there (ask
// FileErrorOccurred afterwards), and while it runs a guard of its own stands on the
// critical-error vector, so that a DOS critical error ends the operation at its failure exit
// and no operator prompt ever appears.
#pragma once

#include <cstdint>

#include "common/file_layer.h"
#include "pc/bytes.h"
#include "pc/pc.h"

namespace talv {

// Creates the file, or empties it if it exists, with the attributes (pc::attr); the handle
// becomes kNoHandle on failure.
void CreateFile(pc::Pc& pc, FileLayer& files, pc::ByteView name, std::int16_t& handle,
                std::uint8_t attributes = 0);
// Writes all the bytes at the file position (at most 65535); fewer written counts as a full
// disk.
void WriteBlock(pc::Pc& pc, FileLayer& files, std::int16_t handle, pc::ByteView bytes);
// Puts what was written on the disk. DOS before 3.30 has no such call; its close writes
// everything, so there the operation makes no call and succeeds.
void CommitFile(pc::Pc& pc, FileLayer& files, std::int16_t handle);
// DOS refuses to rename onto a name that exists.
void RenameFile(pc::Pc& pc, FileLayer& files, pc::ByteView from, pc::ByteView to);
// Sets the file aside under another name and puts the replacement in its place: two renames
// with no other DOS call between them, so that the name is free for the second rename only.
// When the second fails, the first is undone. The error state tells the failure of the first
// rename that failed.
enum class Replacement { kReplaced, kNotSetAside, kNotPutInPlace };
Replacement ReplaceByRenames(pc::Pc& pc, FileLayer& files, pc::ByteView name, pc::ByteView aside,
                             pc::ByteView replacement);
void DeleteFile(pc::Pc& pc, FileLayer& files, pc::ByteView name);
// The attribute bits (pc::attr), or -1 on failure.
std::int32_t FileAttributes(pc::Pc& pc, FileLayer& files, pc::ByteView name);
void SetFileAttributes(pc::Pc& pc, FileLayer& files, pc::ByteView name, std::uint8_t attributes);

}  // namespace talv
