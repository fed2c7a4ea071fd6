// A drive in memory for tests: files with their attributes and stamps, directories and a
// volume label; a record of every DOS call and of the bytes read; files that another program
// has in use or locked; the sharing modes of the openings, as DOS keeps them with file sharing
// loaded (a test that opens a file through Open stands for another program); and faults
// injected on any DOS call.
//
// Paths are given as a program would give them ("klampo.exe", "SUB\\FILE.TXT") and are
// matched as DOS matches them.
//
// Power failure: the machine stops at the start of the chosen DOS call, before the drive does
// anything for it, so the drive keeps the state it had before that call. Writes reach the
// drive as they are made: a file written but not yet closed or committed keeps every byte
// written so far, with its size as those writes left it (its stamp is set only on close).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/bytes.h"
#include "pc/dos_types.h"
#include "pc/emulated/drive.h"
#include "pc/emulated/file_sharing.h"

namespace pc {

// Which calls a fault strikes: FaultScope().After(2).Times(1).OnFile("PASSWORD.SCR").
struct FaultScope {
  int after = 0;                        // matching calls that go through first
  int times = -1;                       // how many matching calls it strikes then; -1 for every one
  std::string name;                     // only calls on this file (empty: any)
  std::optional<std::uint16_t> handle;  // only calls on this handle

  FaultScope& After(int calls) {
    after = calls;
    return *this;
  }
  FaultScope& Times(int count) {
    times = count;
    return *this;
  }
  FaultScope& OnFile(std::string_view file) {
    name = std::string(file);
    return *this;
  }
  FaultScope& OnHandle(std::uint16_t h) {
    handle = h;
    return *this;
  }
};

class MemoryDrive : public Drive {
 public:
  // Thrown at the start of the DOS call that the power failure hits; the simulated PC ends
  // the run with it. System code never sees it.
  struct PowerFailure {};

  struct CallRecord {
    std::uint8_t function = 0;
    std::string name;  // as the program gave it, or the file of the handle
    std::optional<std::uint16_t> handle;
  };

  // Fills a generated file's bytes from an offset on: a file too big to keep in memory.
  using Generator = std::function<void(std::uint32_t offset, std::span<std::uint8_t> into)>;

  MemoryDrive();
  ~MemoryDrive() override;
  MemoryDrive& operator=(MemoryDrive&&) = default;  // the simulated PC's reset empties it

  // --- contents ----------------------------------------------------------------------
  // Directories on the way are made as needed. An existing entry is replaced.
  void AddFile(std::string_view path, ByteView content, std::uint8_t attributes = attr::kArchive,
               FileStamp stamp = {});
  // Read-only in content: writing to it is refused (access denied).
  void AddGeneratedFile(std::string_view path, std::uint32_t size, Generator generator,
                        std::uint8_t attributes = attr::kArchive, FileStamp stamp = {});
  void AddDirectory(std::string_view path, std::uint8_t attributes = attr::kDirectory);
  void SetVolumeLabel(std::string_view label);
  void Remove(std::string_view path);

  // --- reading back ------------------------------------------------------------------
  bool Exists(std::string_view path) const;
  std::string Content(std::string_view path) const;  // empty when missing
  std::uint8_t Attributes(std::string_view path) const;
  FileStamp Stamp(std::string_view path) const;
  std::uint64_t BytesRead(std::string_view path) const;  // delivered by reads of the file
  std::uint64_t BytesRead() const;                       // of all files
  // The count that each read of a file asked for, in order.
  const std::vector<std::size_t>& ReadRequests() const { return read_requests_; }
  int Commits(std::string_view path) const;
  // Every DOS call in order (a retried call once).
  const std::vector<CallRecord>& Calls() const { return calls_; }
  int CallCount(std::uint8_t function) const;
  // Files open now (by any handle), of all or of one.
  int OpenCount() const;
  int OpenCount(std::string_view path) const;

  // --- other programs ----------------------------------------------------------------
  void SetInUse(std::string_view path, bool in_use = true);   // open fails: 5, extended 32
  void SetLocked(std::string_view path, bool locked = true);  // open fails: 5, extended 33
  // A drive that takes write protection from elsewhere (a network server, an emulator's host
  // file) and keeps no read-only mark: opens for writing fail with 5, the attributes say
  // nothing.
  void SetWriteProtected(std::string_view path, bool write_protected = true);

  // --- faults ------------------------------------------------------------------------
  // The DOS function fails with the error code (and extended error, when it says more).
  void InjectError(std::uint8_t function, std::uint16_t code, FaultScope scope = {},
                   std::uint16_t extended = 0);
  // DOS raises the critical error through vector 24h (extended error 19 + code unless given).
  void InjectCritical(std::uint8_t function, std::uint8_t critical_code, FaultScope scope = {},
                      std::uint16_t extended = 0);
  // Every call that touches the drive meets "drive not ready" (critical error 2).
  void SetNotReady(bool not_ready = true) { not_ready_ = not_ready; }
  // Reads see the file end after this many bytes, though its size says more.
  void SetReadableLength(std::string_view path, std::uint32_t length);
  // After this many reads the file is cut to the new size.
  void ShrinkAfterReads(std::string_view path, int reads, std::uint32_t new_size);
  // The disk holds only this many more bytes: a write that would grow the files past them
  // writes what fits and reports the shorter count, as DOS does on a full disk.
  void SetFreeSpace(std::uint64_t bytes) { free_space_ = bytes; }
  // The nth DOS call (from 1, as Calls() counts them) meets a power failure.
  void FailPowerAtCall(int n) { power_fails_at_ = n; }
  void ClearFaults();

  // --- Drive -------------------------------------------------------------------------
  DriveStatus BeginCall(const DosCall& call, int attempt) override;
  DriveStatus List(std::string_view directory, std::vector<DirEntry>& entries) override;
  DriveStatus Find(std::string_view path, DirEntry& entry) override;
  DriveStatus Open(std::string_view path, Access access, Sharing sharing, FileId& id) override;
  DriveStatus Create(std::string_view path, std::uint8_t attributes, FileStamp stamp,
                     FileId& id) override;
  DriveStatus Read(FileId id, std::uint32_t position, std::span<std::uint8_t> into,
                   std::size_t& count) override;
  DriveStatus Write(FileId id, std::uint32_t position, std::span<const std::uint8_t> bytes,
                    std::size_t& count) override;
  DriveStatus SetSize(FileId id, std::uint32_t size) override;
  DriveStatus Size(FileId id, std::uint32_t& size) override;
  DriveStatus Commit(FileId id) override;
  DriveStatus Close(FileId id, std::optional<FileStamp> written) override;
  DriveStatus Delete(std::string_view path) override;
  DriveStatus Rename(std::string_view from, std::string_view to) override;
  DriveStatus SetAttributes(std::string_view path, std::uint8_t attributes) override;

 private:
  struct Node;
  struct Fault {
    std::uint8_t function;
    FaultScope scope;
    DriveStatus outcome;
    int seen = 0;
    int struck = 0;
  };

  static std::string Key(std::string_view path);
  Node* Lookup(std::string_view key) const;
  std::shared_ptr<Node> Shared(std::string_view key) const;
  void Put(const std::string& key, std::shared_ptr<Node> node);
  void MakeParents(const std::string& key);
  bool DirectoryExists(std::string_view directory) const;
  Node* Opened(FileId id) const;
  bool SharingAdmits(const Node* node, const Opening& wanted) const;
  bool HeldBySharing(const Node* node) const;

  // Entries in the order they were made, as a DOS directory keeps them.
  std::vector<std::pair<std::string, std::shared_ptr<Node>>> entries_;
  struct OpenNode {
    std::shared_ptr<Node> node;
    Opening opening;
  };
  std::map<FileId, OpenNode> open_;
  FileId next_id_ = 1;
  std::vector<CallRecord> calls_;
  std::vector<std::size_t> read_requests_;
  std::vector<Fault> faults_;
  std::optional<std::string> label_;
  bool not_ready_ = false;
  std::optional<std::uint64_t> free_space_;
  int power_fails_at_ = 0;
};

}  // namespace pc
