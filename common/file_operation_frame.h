// The frame of every file operation, reading or writing: while the operation runs, a guard of
// our own stands on the critical-error vector (24h); every DOS call of its work goes through
// one wrapper, so that a DOS critical error ends the work at its failure exit with the guard's
// error number, and no operator prompt ever appears.
#pragma once

#include <cstdint>
#include <type_traits>

#include "common/file_layer.h"
#include "pc/pc.h"

namespace talv {

// Saves the critical-error vector and puts the guard there; clears the error state. Inside
// another operation, only clears the error state.
void BeginFileOperation(pc::Pc& pc, FileLayer& files);
// Puts the saved critical-error vector back when the outermost operation ends.
void EndFileOperation(pc::Pc& pc, FileLayer& files);

// Runs an operation's work inside the frame and hands back what the work answers.
template <typename Work>
auto InFileOperation(pc::Pc& pc, FileLayer& files, Work&& work) {
  BeginFileOperation(pc, files);
  if constexpr (std::is_void_v<decltype(work())>) {
    work();
    EndFileOperation(pc, files);
  } else {
    const auto answer = work();
    EndFileOperation(pc, files);
    return answer;
  }
}

// Issues one DOS call of the work. False when the guard handled a critical error during it:
// the work is then abandoned, the guard's number recorded.
template <typename Call>
[[nodiscard]] bool GuardedCall(FileLayer& files, Call&& call) {
  call();
  if (files.critical_error_flag == 0) return true;
  files.critical_error_flag = 0;
  return false;
}

// Copies a name unchanged and appends the zero byte. A name of 0 or more than 64 bytes is
// refused with the layer's own error, and no DOS call is to be made for it.
[[nodiscard]] bool CopyFileName(FileLayer& files, pc::ByteView name, FileNameBuffer& buffer);

// The error number of a DOS error code (or one of the layer's own codes) becomes the state.
void RecordDosError(FileLayer& files, std::uint16_t dos_code);

}  // namespace talv
