// Handle-based access to existing files with one shared error state. Every operation clears the
// state when it starts, so FileErrorOccurred describes the most recent operation only. While an
// operation runs, a guard of our own stands on the critical-error vector (24h): a DOS critical
// error ends the operation at its failure exit with the guard's error number, and no operator
// prompt ever appears.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "pc/bytes.h"
#include "pc/pc.h"

namespace talv {

// Truth values of the layer's results: all bits set for yes.
inline constexpr std::int16_t kYes = -1;
inline constexpr std::int16_t kNo = 0;

inline constexpr std::int16_t kNoHandle = -1;
inline constexpr std::size_t kMaxFileName = 64;

// A file name of 1 to 64 bytes and its terminating zero, as DOS takes it.
using FileNameBuffer = std::array<char, kMaxFileName + 1>;

// The layer's state: one instance for the whole program.
struct FileLayer {
  std::uint16_t error_number = 0;  // 0: the most recent operation succeeded
  std::uint8_t critical_error_flag = 0;
  std::uint8_t dos_major = 0;
  pc::FarPtr saved_critical_handler{};
  // Operations made inside another (a whole password change) leave the vector to the outermost.
  std::uint8_t operation_depth = 0;
  FileNameBuffer name_buffer{};
  std::array<std::uint8_t, pc::kFindRecordSize>
      search_buffer{};  // the disk transfer area of FileExists
};

// kYes when a file (ordinary, read-only, hidden, system or archive) matches the name.
std::int16_t FileExists(pc::Pc& pc, FileLayer& files, pc::ByteView name);
// Opens an existing file for reading and writing; the handle becomes kNoHandle on failure.
void OpenForUpdate(pc::Pc& pc, FileLayer& files, pc::ByteView name, std::int16_t& handle);
// As OpenForUpdate, for reading only: for files that are read-only or in use.
void OpenForReading(pc::Pc& pc, FileLayer& files, pc::ByteView name, std::int16_t& handle);
// As OpenForReading, and while the handle is open no other opening of the file can be made,
// by this program or another: DOS 3 and later with file sharing (SHARE, a network) refuse it
// with a sharing violation. DOS 2 knows no sharing and opens it as OpenForReading does.
void OpenShutToOthers(pc::Pc& pc, FileLayer& files, pc::ByteView name, std::int16_t& handle);
// The length in bytes, or -1; the file position stays where it was.
std::int32_t FileLength(pc::Pc& pc, FileLayer& files, std::int16_t handle);
// Reads as many bytes as the buffer holds straight into it (at most 65535). Bytes beyond those
// delivered keep their values.
void ReadBlock(pc::Pc& pc, FileLayer& files, std::int16_t handle, std::span<std::uint8_t> buffer);
// Handles 0 to 4 are the standard devices and are refused.
void CloseFile(pc::Pc& pc, FileLayer& files, std::int16_t handle);

std::int16_t FileErrorOccurred(const FileLayer& files);

}  // namespace talv
