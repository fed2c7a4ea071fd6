/*
 * Carries out DOS file calls against a drive, turning handles and names into drive operations and
 * drive statuses into carry and AX. The file calls hand their work to Perform, which announces the
 * call to the drive, runs the work, and deals with ordinary failures and critical errors in one
 * place. Shared between calls are the handle table, the disk transfer area, the latest search
 * directory and the last error. A stack of handle tables keeps the parents' handles while a child
 * runs, so BeginChild and EndChild must come in pairs.
 */
#include "pc/emulated/dos_kernel.h"

#include <algorithm>
#include <span>
#include <vector>

#include "pc/dos_functions.h"
#include "pc/dos_handles.h"
#include "pc/emulated/dos_extended_error.h"
#include "pc/emulated/file_sharing.h"

namespace pc {
namespace {

namespace fn = dos_function;

constexpr std::uint8_t kDriveC = 2;

// AUX and PRN: character devices that are not the console, not at the end of their input.
constexpr std::uint16_t kOtherDeviceInfo = device_info::kCharacterDevice | 0x40;
// The host's standard output or error: a character device that is not the console.
constexpr std::uint16_t kHostOutputInfo = device_info::kCharacterDevice;

// Flags in AH for vector 24h: bit 0 a write, bits 1-2 the disk area, bits 3-5 the answers
// that DOS 3 and later allow (Fail, Retry, Ignore).
constexpr std::uint8_t kAreaDirectory = 2 << 1;
constexpr std::uint8_t kAreaData = 3 << 1;
constexpr std::uint8_t kAllowedAnswers = critical_answer::kFailAllowed |
                                         critical_answer::kRetryAllowed |
                                         critical_answer::kIgnoreAllowed;

// Extended stays 0 when there is no finer code to tell; Failure then classifies the plain code.
DriveStatus Fail(std::uint16_t code, std::uint16_t extended = 0) {
  return DriveStatus::Error(code, extended);
}

// No error maps to Ok, so callers test the parse error first and return this only on failure.
DriveStatus PathStatus(PathError error) {
  switch (error) {
    case PathError::kInvalidDrive:
      return Fail(dos_error::kInvalidDrive);
    case PathError::kPathNotFound:
      return Fail(dos_error::kPathNotFound);
    case PathError::kFileNotFound:
      return Fail(dos_error::kFileNotFound);
    case PathError::kNone:
      break;
  }
  return DriveStatus::Ok();
}

// A volume label keeps its 11 characters as they are.
DirectoryName LabelName(const std::string& label) {
  // Short labels are padded with blanks, long ones cut, and only the letters a to z are raised, so
  // other characters pass through.
  DirectoryName name;
  name.fill(' ');
  for (std::size_t i = 0; i < label.size() && i < name.size(); ++i) {
    char c = label[i];
    name[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return name;
}

// An entry whose name has no directory form yields nothing, and FindFrom passes it over.
std::optional<DirectoryName> DirectoryNameOf(const DirEntry& entry) {
  if (entry.attributes & attr::kVolumeLabel) return LabelName(entry.name);
  return ToDirectoryName(entry.name);
}

// Low byte first whatever the host's order, and byte by byte because the target may be unaligned:
// 0x1234 is stored as 34 12.
void PutWord(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

// The reserved part of a find record: what a find-next continues from.
constexpr std::size_t kRecordPattern = 1;  // 11 bytes
// One byte, so FindNext gets back the low eight bits of the mask.
constexpr std::size_t kRecordMask = 12;
constexpr std::size_t kRecordNextIndex = 13;  // word: the directory entry to go on from

void WriteFindRecord(std::uint8_t* dta, const DirectoryName& pattern, std::uint16_t mask,
                     const DirEntry& entry, const DirectoryName& name, std::size_t next_index) {
  // Zeroing the whole record first clears leftovers of the previous match and supplies the zero
  // that ends the name at offset 30.
  std::fill(dta, dta + kFindRecordSize, std::uint8_t{0});
  // Drives count from 1 here but from 0 in kDriveC, so C is stored as 3.
  dta[0] = kDriveC + 1;
  std::copy(pattern.begin(), pattern.end(), dta + kRecordPattern);
  dta[kRecordMask] = static_cast<std::uint8_t>(mask);
  PutWord(dta + kRecordNextIndex, static_cast<std::uint16_t>(next_index));
  dta[21] = entry.attributes;
  PutWord(dta + 22, entry.stamp.time);
  PutWord(dta + 24, entry.stamp.date);
  // The size goes in as two words, low one first: 70000 bytes (0x11170) gives 0x1170 here and 1 at
  // offset 28.
  PutWord(dta + 26, static_cast<std::uint16_t>(entry.size));
  PutWord(dta + 28, static_cast<std::uint16_t>(entry.size >> 16));
  // A volume label is shown as DOS shows it too: its 11 characters as a name and an extension.
  std::string shown = ToDisplayName(name);
  // Twelve characters are the longest name, eight, a dot and three, which leaves the closing zero
  // in place.
  std::copy_n(shown.begin(), std::min<std::size_t>(shown.size(), 12), dta + 30);
}

}  // namespace

// The path is filled in as soon as the name parses, before the drive is asked, so callers may use
// it for the operation that follows a successful find.
DriveStatus DosKernel::FindEntry(const char* asciz_name, std::string& path, DirEntry& entry) {
  ParsedPath parsed = ParseDosPath(asciz_name);
  if (parsed.error != PathError::kNone) return PathStatus(parsed.error);
  path = parsed.path.Full();
  return drive_.Find(path, entry);
}

DosKernel::DosKernel(Drive& drive, DosVersion version, DosMachine& machine)
    : drive_(drive), version_(version), machine_(machine) {
  // Handles up to standard error start as the console and the remaining standard ones as AUX and
  // PRN. Device handles read as empty and swallow what is written, until UseStandardInput or
  // UseStandardOutput replaces them.
  for (std::uint16_t h = 0; h < handle::kStandardHandles; ++h) {
    OpenFile device;
    device.backing = Backing::kDevice;
    device.device_info = h <= handle::kStandardError ? device_info::kConsole : kOtherDeviceInfo;
    device.access = Access::kReadWrite;
    handles_[h] = device;
  }
}

void DosKernel::UseStandardInput(StandardInput& input) {
  standard_input_ = &input;
  // Redirected from a file, handle 0 is that file opened for reading.
  if (input.redirected()) {
    OpenFile redirected;
    redirected.backing = Backing::kStandardInput;
    redirected.access = Access::kRead;
    handles_[handle::kStandardInput] = redirected;
  }
}

void DosKernel::UseStandardOutput(StandardOutput& output, StandardOutput& error) {
  StandardOutput* outputs[] = {&output, &error};
  // Handle 1 takes the first stream and handle 2 the second. The pointers are kept in the table,
  // and in the copies made for parents, so both streams must outlive the kernel.
  for (std::uint16_t h = handle::kStandardOutput; h <= handle::kStandardError; ++h) {
    OpenFile host;
    host.backing = Backing::kHostOutput;
    host.device_info = kHostOutputInfo;
    host.output = outputs[h - handle::kStandardOutput];
    host.access = Access::kWrite;
    handles_[h] = host;
  }
}

void DosKernel::Note(std::uint8_t function) {
  // Only the function number is passed on, and the drive's answer is dropped, since these calls
  // have no way to fail.
  DosCall call;
  call.function = function;
  (void)drive_.BeginCall(call, 0);
}

// The program sees the plain code in AX, while the finer extended code, if there is one, is what
// ExtendedError classifies.
DosResult DosKernel::Failure(std::uint16_t code, std::uint16_t extended) {
  last_error_ = ClassifyDosError(extended != 0 ? extended : code);
  DosResult result;
  result.carry = true;
  result.ax = code;
  return result;
}

// Runs the work of one call until it succeeds, fails or is given up. An ordinary error becomes a
// Failure at once; a critical one goes to the program's vector 24h handler, whose answer decides
// what follows. The work may run several times, so it has to look up its handle or name afresh and
// change kernel state only once the drive has agreed. Each attempt starts with a new result, so
// nothing from a failed one reaches the program.
template <typename Work>
DosResult DosKernel::Perform(const DosCall& call, bool writing, Work work) {
  for (int attempt = 0;; ++attempt) {
    DosResult result;
    DriveStatus status = drive_.BeginCall(call, attempt);
    // The drive can refuse the call in BeginCall, and then the work is not run at all.
    if (status.ok()) status = work(result);
    // Success leaves last_error_ alone, so ExtendedError goes on telling of the last call that
    // failed.
    if (status.ok()) return result;
    if (!status.critical) return Failure(status.error, status.extended);

    std::uint8_t code = *status.critical;
    // Recorded before the handler runs, so the extended error is already right while the handler
    // is at work.
    last_error_ =
        ClassifyDosError(status.extended != 0 ? status.extended : ExtendedCodeOfCritical(code));
    // A failed Write to a file under DOS 3 gives 1 for the write, 6 for the data area and 38h for
    // the three answers, 3Fh in all; a failed FindFirst under DOS 2 gives just 4.
    std::uint8_t flags =
        static_cast<std::uint8_t>((writing ? 1 : 0) | (call.handle ? kAreaData : kAreaDirectory) |
                                  (version_.major >= 3 ? kAllowedAnswers : 0));
    std::uint8_t answer = machine_.RaiseCriticalError(flags, code);
    // The program gets a default result with no error code; whatever the failed work had put in
    // its own result is dropped.
    if (answer == critical_answer::kIgnore) return DosResult{};
    // Attempts count from 0, so ten retries make eleven tries. A Retry after the last is treated
    // as Fail, or as an abort before DOS 3.
    if (answer == critical_answer::kRetry && attempt < kMaxRetries) continue;
    // DOS before 3.0 knows no Fail: it aborts instead.
    if (answer == critical_answer::kAbort || version_.major < 3) {
      // Files are closed first because AbortProgram does not return. CloseAll goes to the drive
      // directly, not through Perform, so a failing close cannot call the handler again.
      CloseAll();
      machine_.AbortProgram();
    }
    // This replaces the classification recorded above: after a Fail, ExtendedError tells of
    // kFailOnInt24 and not of the disk's own code.
    DosResult failed = Failure(dos_error::kFailOnInt24);
    return failed;
  }
}

// Null stands for a number out of range or a free entry. The pointer leads into the table, so it
// must not be used after Release has freed the entry.
DosKernel::OpenFile* DosKernel::Handle(std::uint16_t handle) {
  if (handle >= kHandles || !handles_[handle]) return nullptr;
  return &*handles_[handle];
}

// The lowest free entry, as DOS searches its table: a standard handle the program closed is
// given out again.
std::optional<std::uint16_t> DosKernel::FreeHandle() const {
  for (std::uint16_t h = 0; h < kHandles; ++h) {
    if (!handles_[h]) return h;
  }
  return std::nullopt;
}

// Callers ask for the name before Perform checks the handle, so a bad number must give an empty
// name and not fail. Devices and redirected streams have no name either.
std::string DosKernel::NameOf(std::uint16_t handle) const {
  if (handle >= kHandles || !handles_[handle]) return "";
  return handles_[handle]->name;
}

// Counts handles on drive files, inherited ones included; devices and redirected streams are left
// out.
int DosKernel::OpenFiles() const {
  return static_cast<int>(std::count_if(handles_.begin(), handles_.end(), [](const auto& h) {
    return h.has_value() && h->backing == Backing::kFile;
  }));
}

// Only the address is kept, so the memory must stay valid and have room for kFindRecordSize bytes.
void DosKernel::SetDta(std::uint8_t* dta) {
  Note(fn::kSetDta);
  dta_ = dta;
}

// Lists the directory anew on each call and walks it from the index, which counts entries and not
// matches. After a match at entry 2 the record holds 3, and the next call goes on there. The
// search thus relies on the drive listing the directory in the same order each time.
DriveStatus DosKernel::FindFrom(const std::string& directory, const DirectoryName& pattern,
                                std::uint16_t attributes, std::size_t index) {
  std::vector<DirEntry> entries;
  DriveStatus listed = drive_.List(directory, entries);
  if (!listed.ok()) return listed;
  for (; index < entries.size(); ++index) {
    const DirEntry& entry = entries[index];
    std::optional<DirectoryName> name = DirectoryNameOf(entry);
    if (!name || !Matches(pattern, *name) || !AttributesMatch(entry.attributes, attributes)) {
      continue;
    }
    // Without a transfer area the match still counts as found, but nothing is written.
    if (dta_ != nullptr) WriteFindRecord(dta_, pattern, attributes, entry, *name, index + 1);
    return DriveStatus::Ok();
  }
  return Fail(dos_error::kNoMoreFiles);
}

DosResult DosKernel::FindFirst(const char* asciz_name, std::uint16_t attributes) {
  DosCall call{fn::kFindFirst, asciz_name, std::nullopt};
  return Perform(call, false, [&](DosResult&) {
    ParsedPath parsed = ParseDosPath(asciz_name);
    if (parsed.error != PathError::kNone) return PathStatus(parsed.error);
    const DirectoryName& pattern = parsed.path.name;
    // Set before the search itself, so a FindFirst that finds nothing also changes the directory
    // in which FindNext looks.
    search_directory_ = parsed.path.Directory();
    // A name that matches nothing is "no more files", with wildcards or without, as MS-DOS
    // 6.22 and DOSBox answer.
    return FindFrom(search_directory_, pattern, attributes, 0);
  });
}

// Pattern, mask and index come out of the transfer area, so a program can restore a saved record
// and resume from it, as long as the latest FindFirst was in the same directory.
DosResult DosKernel::FindNext() {
  DosCall call{fn::kFindNext, "", std::nullopt};
  return Perform(call, false, [&](DosResult&) {
    if (dta_ == nullptr) return Fail(dos_error::kNoMoreFiles);
    DirectoryName pattern;
    std::copy_n(dta_ + kRecordPattern, pattern.size(), pattern.begin());
    const std::uint16_t mask = dta_[kRecordMask];
    // Low byte first, as PutWord left it: 03 01 is entry 259.
    const std::size_t index = dta_[kRecordNextIndex] | dta_[kRecordNextIndex + 1] << 8;
    return FindFrom(search_directory_, pattern, mask, index);
  });
}

DosResult DosKernel::Open(const char* asciz_name, std::uint8_t access) {
  DosCall call{fn::kOpen, asciz_name, std::nullopt};
  return Perform(call, false, [&](DosResult& result) {
    std::uint8_t mode = access & open_mode::kAccessMask;
    // Two bits of access code allow four values, but only read, write and both have a meaning.
    if (mode > open_mode::kReadWrite) return Fail(dos_error::kInvalidAccessCode);
    // DOS 2 knows the access code alone; later versions take a sharing mode beside it.
    std::optional<Sharing> sharing = SharingOfAccessByte(access);
    if (!sharing || (version_.major < 3 && (access & ~open_mode::kAccessMask) != 0)) {
      return Fail(dos_error::kInvalidAccessCode);
    }
    // A free handle is found before the drive opens anything; otherwise a full table would leave a
    // file open that no handle could close.
    std::optional<std::uint16_t> handle = FreeHandle();
    if (!handle) return Fail(dos_error::kTooManyOpenFiles);
    std::string path;
    DirEntry entry;
    DriveStatus found = FindEntry(asciz_name, path, entry);
    if (!found.ok()) return found;
    if (entry.attributes & (attr::kDirectory | attr::kVolumeLabel)) {
      return Fail(dos_error::kAccessDenied);
    }
    Access wanted = mode == open_mode::kReadOnly    ? Access::kRead
                    : mode == open_mode::kWriteOnly ? Access::kWrite
                                                    : Access::kReadWrite;
    // A read-only file may be opened for reading alone; asking to write is refused here, not at
    // the first Write.
    if (wanted != Access::kRead && (entry.attributes & attr::kReadOnly)) {
      return Fail(dos_error::kAccessDenied);
    }
    FileId id = 0;
    DriveStatus opened = drive_.Open(path, wanted, *sharing, id);
    if (!opened.ok()) return opened;
    // The entry is filled only after the drive has opened the file. Position starts at 0 and
    // written at false, so closing it unchanged keeps its old stamp.
    handles_[*handle] = OpenFile{.id = id, .access = wanted, .name = path};
    result.ax = *handle;
    return DriveStatus::Ok();
  });
}

DosResult DosKernel::Create(const char* asciz_name, std::uint16_t attributes) {
  DosCall call{fn::kCreate, asciz_name, std::nullopt};
  return Perform(call, true, [&](DosResult& result) {
    if (attributes & (attr::kDirectory | attr::kVolumeLabel)) {
      return Fail(dos_error::kAccessDenied);
    }
    std::optional<std::uint16_t> handle = FreeHandle();
    if (!handle) return Fail(dos_error::kTooManyOpenFiles);
    ParsedPath parsed = ParseDosPath(asciz_name);
    if (parsed.error != PathError::kNone) return PathStatus(parsed.error);
    if (HasWildcards(parsed.path.name)) return Fail(dos_error::kPathNotFound);
    std::string path = parsed.path.Full();
    DirEntry entry;
    DriveStatus found = drive_.Find(path, entry);
    if (found.ok()) {
      if (entry.attributes & (attr::kDirectory | attr::kVolumeLabel | attr::kReadOnly)) {
        return Fail(dos_error::kAccessDenied);
      }
    } else if (found.error != dos_error::kFileNotFound) {
      return found;
    }
    FileId id = 0;
    // The mask 27h lets through read-only, hidden, system and archive, and archive is set
    // regardless: a request for 01h is stored as 21h.
    auto stored = static_cast<std::uint8_t>((attributes & 0x27) | attr::kArchive);
    DriveStatus created = drive_.Create(path, stored, machine_.Now(), id);
    if (!created.ok()) return created;
    // The handle may write even if the file was created read-only, since that attribute is checked
    // when a file is opened. Marking it written gives even an empty file a stamp at Close.
    handles_[*handle] =
        OpenFile{.id = id, .access = Access::kReadWrite, .name = path, .written = true};
    result.ax = *handle;
    return DriveStatus::Ok();
  });
}

DosResult DosKernel::Close(std::uint16_t handle) {
  std::string name = NameOf(handle);
  DosCall call{fn::kClose, name, handle};
  return Perform(call, false, [&](DosResult&) {
    if (Handle(handle) == nullptr) return Fail(dos_error::kInvalidHandle);
    return Release(handle);
  });
}

// Looks through the tables of all the waiting programs, not just the nearest, since a
// grandparent's handle may have been closed in between.
bool DosKernel::HeldByParent(FileId id) const {
  return std::any_of(parents_.begin(), parents_.end(), [id](const HandleTable& table) {
    return std::any_of(table.begin(), table.end(), [id](const std::optional<OpenFile>& h) {
      return h.has_value() && h->backing == Backing::kFile && h->id == id;
    });
  });
}

// The handle must be in use. Its entry is copied before being cleared, because the drive file's id
// and written flag are needed afterwards, and the handle is free whatever the drive answers.
DriveStatus DosKernel::Release(std::uint16_t handle) {
  const OpenFile closing = *handles_[handle];
  handles_[handle].reset();
  if (closing.backing != Backing::kFile || HeldByParent(closing.id)) return DriveStatus::Ok();
  std::optional<FileStamp> stamp;
  // A file that was only read is closed without a stamp, so its date stays as it was.
  if (closing.written) stamp = machine_.Now();
  return drive_.Close(closing.id, stamp);
}

DosResult DosKernel::Read(std::uint16_t handle, void* buffer, std::uint16_t count) {
  std::string name = NameOf(handle);
  DosCall call{fn::kRead, name, handle};
  return Perform(call, false, [&](DosResult& result) {
    OpenFile* file = Handle(handle);
    if (file == nullptr) return Fail(dos_error::kInvalidHandle);
    if (file->access == Access::kWrite) return Fail(dos_error::kAccessDenied);
    // The console gives nothing here: the programs take keys from the BIOS.
    if (file->backing == Backing::kDevice) return DriveStatus::Ok();
    std::size_t got = 0;
    std::span<std::uint8_t> into(static_cast<std::uint8_t*>(buffer), count);
    if (file->backing == Backing::kStandardInput) {
      // The input reads on from where it stands and takes no position; the minimum keeps the count
      // within the program's buffer.
      got = std::min<std::size_t>(standard_input_->Read(into), count);
      file->position += static_cast<std::uint32_t>(got);
      result.ax = static_cast<std::uint16_t>(got);
      return DriveStatus::Ok();
    }
    DriveStatus read = drive_.Read(file->id, file->position, into, got);
    if (!read.ok()) return read;
    // The position moves only after a successful read, so a retry reads the same place again. At
    // the end of the file got falls short of count, and AX tells the program so.
    file->position += static_cast<std::uint32_t>(got);
    result.ax = static_cast<std::uint16_t>(got);
    return DriveStatus::Ok();
  });
}

DosResult DosKernel::Write(std::uint16_t handle, const void* buffer, std::uint16_t count) {
  std::string name = NameOf(handle);
  DosCall call{fn::kWrite, name, handle};
  return Perform(call, true, [&](DosResult& result) {
    OpenFile* file = Handle(handle);
    if (file == nullptr) return Fail(dos_error::kInvalidHandle);
    if (file->access == Access::kRead) return Fail(dos_error::kAccessDenied);
    if (file->backing == Backing::kDevice) {
      // The text is dropped but reported as fully written, so programs that compare AX with their
      // count see no error.
      result.ax = count;
      return DriveStatus::Ok();
    }
    if (file->backing == Backing::kHostOutput) {
      if (!file->output->Write({static_cast<const std::uint8_t*>(buffer), count})) {
        return Fail(dos_error::kWriteFault);
      }
      result.ax = count;
      return DriveStatus::Ok();
    }
    file->written = true;
    // In DOS a write of no bytes sets the file's length to the position: at 100 in a 500-byte file
    // it cuts the file to 100 bytes.
    if (count == 0) return drive_.SetSize(file->id, file->position);
    std::size_t put = 0;
    std::span<const std::uint8_t> bytes(static_cast<const std::uint8_t*>(buffer), count);
    DriveStatus written = drive_.Write(file->id, file->position, bytes, put);
    if (!written.ok()) return written;
    file->position += static_cast<std::uint32_t>(put);
    // A full disk may take fewer bytes than asked without an error, so AX carries the count
    // actually written.
    result.ax = static_cast<std::uint16_t>(put);
    return DriveStatus::Ok();
  });
}

DosResult DosKernel::Delete(const char* asciz_name) {
  DosCall call{fn::kDelete, asciz_name, std::nullopt};
  return Perform(call, true, [&](DosResult&) {
    std::string path;
    DirEntry entry;
    DriveStatus found = FindEntry(asciz_name, path, entry);
    if (!found.ok()) return found;
    // A read-only file has to have that attribute cleared through Attributes before it can be
    // deleted.
    if (entry.attributes & (attr::kDirectory | attr::kVolumeLabel | attr::kReadOnly)) {
      return Fail(dos_error::kAccessDenied);
    }
    return drive_.Delete(path);
  });
}

DosResult DosKernel::Seek(std::uint16_t handle, std::uint8_t method, std::int32_t offset) {
  std::string name = NameOf(handle);
  DosCall call{fn::kSeek, name, handle};
  return Perform(call, false, [&](DosResult& result) {
    OpenFile* file = Handle(handle);
    if (file == nullptr) return Fail(dos_error::kInvalidHandle);
    if (method > seek_method::kFromEnd) return Fail(dos_error::kInvalidFunction);
    // The sum is made in 64 bits so that it cannot wrap: 0xFFFFFFF0 plus 0x20 is seen as beyond 32
    // bits and refused, as is a target before the start.
    std::int64_t base = 0;
    if (method == seek_method::kFromCurrent) base = file->position;
    // Devices and redirected streams have no size to ask for, so their end counts as 0.
    if (method == seek_method::kFromEnd && file->backing == Backing::kFile) {
      std::uint32_t size = 0;
      DriveStatus sized = drive_.Size(file->id, size);
      if (!sized.ok()) return sized;
      base = size;
    }
    std::int64_t target = base + offset;
    if (target < 0 || target > 0xFFFFFFFFLL) return Fail(dos_error::kSeekError);
    // A target past the end of the file is allowed; the drive is not told until the next read or
    // write.
    file->position = static_cast<std::uint32_t>(target);
    // The new position is returned in two halves: 0x12345 gives AX 0x2345 and DX 1.
    result.ax = static_cast<std::uint16_t>(file->position);
    result.dx = static_cast<std::uint16_t>(file->position >> 16);
    return DriveStatus::Ok();
  });
}

DosResult DosKernel::Attributes(const char* asciz_name, std::uint8_t set,
                                std::uint16_t attributes) {
  DosCall call{fn::kAttributes, asciz_name, std::nullopt};
  // Only setting attributes counts as a write in the flags for a critical error.
  return Perform(call, set == 1, [&](DosResult& result) {
    if (set > 1) return Fail(dos_error::kInvalidFunction);
    std::string path;
    DirEntry entry;
    DriveStatus found = FindEntry(asciz_name, path, entry);
    if (!found.ok()) return found;
    if (set == 0) {
      result.ax = entry.attributes;
      return DriveStatus::Ok();
    }
    if (attributes & (attr::kDirectory | attr::kVolumeLabel) ||
        (entry.attributes & attr::kVolumeLabel)) {
      return Fail(dos_error::kAccessDenied);
    }
    // The directory bit is taken from the entry and not from the caller, so a directory can be
    // hidden but stays a directory.
    auto kept =
        static_cast<std::uint8_t>((entry.attributes & attr::kDirectory) | (attributes & 0x27));
    return drive_.SetAttributes(path, kept);
  });
}

DosResult DosKernel::Rename(const char* asciz_from, const char* asciz_to) {
  DosCall call{fn::kRename, asciz_from, std::nullopt};
  return Perform(call, true, [&](DosResult&) {
    ParsedPath from = ParseDosPath(asciz_from);
    ParsedPath to = ParseDosPath(asciz_to);
    if (from.error != PathError::kNone) return PathStatus(from.error);
    // A bad drive in the new name is reported as another device, since a rename cannot move a file
    // between drives.
    if (to.error == PathError::kInvalidDrive) return Fail(dos_error::kNotSameDevice);
    if (to.error != PathError::kNone) return PathStatus(to.error);
    if (HasWildcards(from.path.name) || HasWildcards(to.path.name)) {
      return Fail(dos_error::kFileNotFound);
    }
    std::string source = from.path.Full();
    std::string target = to.path.Full();
    DirEntry entry;
    DriveStatus found = drive_.Find(source, entry);
    if (!found.ok()) return found;
    if (entry.attributes & attr::kVolumeLabel) return Fail(dos_error::kAccessDenied);
    DirEntry existing;
    DriveStatus clash = drive_.Find(target, existing);
    // An existing target is not overwritten. Renaming a file to its own name ends here too,
    // because the target is then the source.
    if (clash.ok()) return Fail(dos_error::kAccessDenied);
    // Only a target known to be absent lets the rename go on; a missing directory or a disk error
    // is returned instead.
    if (clash.error != dos_error::kFileNotFound) return clash;
    return drive_.Rename(source, target);
  });
}

DosResult DosKernel::Commit(std::uint16_t handle) {
  std::string name = NameOf(handle);
  DosCall call{fn::kCommit, name, handle};
  return Perform(call, true, [&](DosResult&) {
    // Function 68h came with DOS 3.3.
    if (version_.major < 3 || (version_.major == 3 && version_.minor < 30)) {
      return Fail(dos_error::kInvalidFunction);
    }
    OpenFile* file = Handle(handle);
    if (file == nullptr) return Fail(dos_error::kInvalidHandle);
    if (file->backing != Backing::kFile) return DriveStatus::Ok();
    return drive_.Commit(file->id);
  });
}

DosResult DosKernel::DeviceInfo(std::uint16_t handle) {
  std::string name = NameOf(handle);
  DosCall call{fn::kDeviceControl, name, handle};
  return Perform(call, false, [&](DosResult& result) {
    OpenFile* file = Handle(handle);
    if (file == nullptr) return Fail(dos_error::kInvalidHandle);
    switch (file->backing) {
      case Backing::kDevice:
      case Backing::kHostOutput:
        result.dx = file->device_info;
        break;
      case Backing::kStandardInput:
        // Redirected input answers as an unwritten file on drive C, so a program can tell it from
        // the console.
        result.dx = kDriveC | device_info::kNotWritten;
        break;
      case Backing::kFile:
        // The low bits hold the drive, 2 for C, and the not-written bit stays set until the handle
        // has been written to.
        result.dx =
            static_cast<std::uint16_t>(kDriveC | (file->written ? 0 : device_info::kNotWritten));
        break;
    }
    return DriveStatus::Ok();
  });
}

DosResult DosKernel::ReadProgramFile(const char* asciz_name, ProgramFile& file) {
  DosCall call{fn::kExecute, asciz_name, std::nullopt};
  return Perform(call, false, [&](DosResult&) {
    // No table entry is taken, but with a full table the call still fails as an open would.
    if (!FreeHandle()) return Fail(dos_error::kTooManyOpenFiles);
    DirEntry entry;
    DriveStatus found = FindEntry(asciz_name, file.path, entry);
    if (!found.ok()) return found;
    if (entry.attributes & (attr::kDirectory | attr::kVolumeLabel)) {
      return Fail(dos_error::kAccessDenied);
    }
    FileId id = 0;
    DriveStatus opened = drive_.Open(file.path, Access::kRead, Sharing::kCompatibility, id);
    if (!opened.ok()) return opened;
    file.size = entry.size;
    DriveStatus read = drive_.Read(id, 0, file.header, file.header_bytes);
    // The file is closed even when the read failed, so that it does not stay open on the drive.
    // The read's error then takes precedence over that of the close.
    DriveStatus closed = drive_.Close(id, std::nullopt);
    return read.ok() ? closed : read;
  });
}

DosExtendedError DosKernel::ExtendedError() const {
  // DOS 2 has no function 59h: the call is an invalid function.
  if (version_.major < 3) return DosExtendedError{dos_error::kInvalidFunction, 0, 0, 0};
  return last_error_;
}

void DosKernel::CloseAll() {
  for (std::uint16_t h = 0; h < kHandles; ++h) {
    // Devices and redirected streams keep their handles. A close that fails is ignored, so that
    // the remaining files are still closed.
    if (handles_[h] && handles_[h]->backing == Backing::kFile) (void)Release(h);
  }
}

void DosKernel::BeginChild() {
  // The child works on the same entries while the saved copy stays as it is, so its closes, seeks
  // and redirections do not alter the parent's table.
  parents_.push_back(handles_);
  dta_ = nullptr;
}

void DosKernel::EndChild() {
  // This must come before the parent's table is taken off the stack: Release looks there to see
  // which files are still held, and would otherwise close the parent's own.
  CloseAll();
  // There must be a matching BeginChild, as an empty stack has no last table.
  handles_ = parents_.back();
  parents_.pop_back();
  dta_ = nullptr;
}

}  // namespace pc
