// DOS's file services over a drive: the handle table of the running program, the disk
// transfer area, name resolution, the checks that DOS makes itself, the extended error of the
// last failed call and the raising of critical errors through vector 24h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/dos_types.h"
#include "pc/emulated/dos_name.h"
#include "pc/emulated/drive.h"
#include "pc/emulated/program_file.h"
#include "pc/emulated/standard_input.h"
#include "pc/emulated/standard_output.h"

namespace pc {

// What DOS needs of the machine around it.
class DosMachine {
 public:
  // Calls whatever is on vector 24h with AH the flags, AL the drive, DI the code; returns the
  // handler's answer in AL.
  virtual std::uint8_t RaiseCriticalError(std::uint8_t flags, std::uint8_t code) = 0;
  // The handler answered Abort: DOS ends the program.
  [[noreturn]] virtual void AbortProgram() = 0;
  virtual FileStamp Now() = 0;

 protected:
  ~DosMachine() = default;
};

class DosKernel {
 public:
  static constexpr std::uint16_t kHandles = 20;
  // A handler that keeps answering Retry gets this many retries; then the call fails.
  static constexpr int kMaxRetries = 10;

  DosKernel(Drive& drive, DosVersion version, DosMachine& machine);

  // Handle 0 reads from the input when it is redirected, and stays the console when it is
  // not. The input outlives the kernel.
  void UseStandardInput(StandardInput& input);
  // Handles 1 and 2 write to these: character devices of the host, not the console.
  void UseStandardOutput(StandardOutput& output, StandardOutput& error);

  // A call that does not touch the drive still passes it (for its log).
  void Note(std::uint8_t function);

  void SetDta(std::uint8_t* dta);
  DosResult FindFirst(const char* asciz_name, std::uint16_t attributes);
  DosResult FindNext();
  DosResult Create(const char* asciz_name, std::uint16_t attributes);
  DosResult Open(const char* asciz_name, std::uint8_t access);
  DosResult Close(std::uint16_t handle);
  DosResult Read(std::uint16_t handle, void* buffer, std::uint16_t count);
  DosResult Write(std::uint16_t handle, const void* buffer, std::uint16_t count);
  DosResult Delete(const char* asciz_name);
  DosResult Seek(std::uint16_t handle, std::uint8_t method, std::int32_t offset);
  DosResult Attributes(const char* asciz_name, std::uint8_t set, std::uint16_t attributes);
  DosResult Rename(const char* asciz_from, const char* asciz_to);
  DosResult Commit(std::uint16_t handle);
  DosResult DeviceInfo(std::uint16_t handle);
  // The first part of function 4Bh: the program file found, opened, its header read and the
  // file closed again, with DOS's error codes when it cannot be (2, 3, 4, 5).
  DosResult ReadProgramFile(const char* asciz_name, ProgramFile& file);
  DosExtendedError ExtendedError() const;
  DosVersion version() const { return version_; }

  // A child program starts (4Bh): it inherits its parent's handles and has a disk transfer
  // area of its own, which the parent's does not outlive.
  void BeginChild();
  // The child has ended: what it opened is closed (CloseAll), and its parent finds its own
  // handles as it left them, with no disk transfer area set.
  void EndChild();

  // At the end of a program DOS closes whatever it left open; a child's inherited handles stay
  // open for its parent.
  void CloseAll();
  int OpenFiles() const;

 private:
  // What a handle stands for: a file of the drive, a character device (its device
  // information word with it), the redirected standard input, or an output of the host.
  enum class Backing { kFile, kDevice, kStandardInput, kHostOutput };
  struct OpenFile {
    Backing backing = Backing::kFile;
    StandardOutput* output = nullptr;  // of kHostOutput
    std::uint16_t device_info = 0;
    FileId id = 0;
    std::uint32_t position = 0;
    Access access = Access::kRead;
    std::string name;
    bool written = false;
  };
  struct Outcome;

  template <typename Work>
  DosResult Perform(const DosCall& call, bool writing, Work work);
  DosResult Failure(std::uint16_t code, std::uint16_t extended = 0);
  // The first entry from `index` on in the directory that matches the pattern and mask; its
  // find record goes into the DTA, with the index to go on from.
  DriveStatus FindFrom(const std::string& directory, const DirectoryName& pattern,
                       std::uint16_t attributes, std::size_t index);
  // The entry that a name stands for, with its full path on the drive.
  DriveStatus FindEntry(const char* asciz_name, std::string& path, DirEntry& entry);
  OpenFile* Handle(std::uint16_t handle);
  // A parent of the running program holds the file open too: closing it here only drops the
  // handle, as DOS counts an inherited handle's references.
  bool HeldByParent(FileId id) const;
  // Closes the file behind the handle, unless a parent holds it, and frees the handle.
  DriveStatus Release(std::uint16_t handle);
  std::optional<std::uint16_t> FreeHandle() const;
  std::string NameOf(std::uint16_t handle) const;

  Drive& drive_;
  DosVersion version_;
  DosMachine& machine_;
  std::uint8_t* dta_ = nullptr;
  // The directory of the latest search: a find record names its pattern, not its directory.
  std::string search_directory_;
  StandardInput* standard_input_ = nullptr;
  using HandleTable = std::array<std::optional<OpenFile>, kHandles>;
  HandleTable handles_;
  std::vector<HandleTable> parents_;  // of the running program, its parent's last
  DosExtendedError last_error_{};
};

}  // namespace pc
