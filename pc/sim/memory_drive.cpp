#include "pc/sim/memory_drive.h"

#include <algorithm>

#include "pc/dos_functions.h"
#include "pc/emulated/dos_name.h"
#include "pc/emulated/file_sharing.h"

namespace pc {
namespace {

// The loader (4Bh) reads the program file: a fault of the drive reaches it as any other read.
bool TouchesDrive(std::uint8_t function) {
  switch (function) {
    case dos_function::kCreate:
    case dos_function::kOpen:
    case dos_function::kClose:
    case dos_function::kRead:
    case dos_function::kWrite:
    case dos_function::kDelete:
    case dos_function::kSeek:
    case dos_function::kAttributes:
    case dos_function::kExecute:
    case dos_function::kFindFirst:
    case dos_function::kFindNext:
    case dos_function::kRename:
    case dos_function::kCommit:
      return true;
    default:
      return false;
  }
}

}  // namespace

struct MemoryDrive::Node {
  std::uint8_t attributes = 0;
  FileStamp stamp;
  std::vector<std::uint8_t> content;
  Generator generator;
  std::uint32_t generated_size = 0;
  bool in_use = false;
  bool locked = false;
  bool write_protected = false;
  std::uint64_t bytes_read = 0;
  int commits = 0;
  int reads = 0;
  std::optional<std::uint32_t> readable;
  std::optional<std::pair<int, std::uint32_t>> shrink;  // after reads, new size

  bool IsDirectory() const { return (attributes & attr::kDirectory) != 0; }
  std::uint32_t Size() const {
    return generator ? generated_size : static_cast<std::uint32_t>(content.size());
  }
  void Resize(std::uint32_t size) {
    if (generator) {
      generated_size = std::min(generated_size, size);
      return;
    }
    content.resize(size, 0);
  }
};

MemoryDrive::MemoryDrive() = default;
MemoryDrive::~MemoryDrive() = default;

std::string MemoryDrive::Key(std::string_view path) {
  ParsedPath parsed = ParseDosPath(path);
  if (parsed.error != PathError::kNone) return std::string(path);
  return parsed.path.Full();
}

MemoryDrive::Node* MemoryDrive::Lookup(std::string_view key) const {
  return Shared(key).get();
}

std::shared_ptr<MemoryDrive::Node> MemoryDrive::Shared(std::string_view key) const {
  for (const auto& [name, node] : entries_) {
    if (name == key) return node;
  }
  return nullptr;
}

void MemoryDrive::Put(const std::string& key, std::shared_ptr<Node> node) {
  for (auto& entry : entries_) {
    if (entry.first == key) {
      entry.second = std::move(node);
      return;
    }
  }
  entries_.emplace_back(key, std::move(node));
}

void MemoryDrive::MakeParents(const std::string& key) {
  std::string_view parent = KeyDirectory(key);
  if (parent.empty() || DirectoryExists(parent)) return;
  MakeParents(std::string(parent));
  auto directory = std::make_shared<Node>();
  directory->attributes = attr::kDirectory;
  Put(std::string(parent), directory);
}

bool MemoryDrive::DirectoryExists(std::string_view directory) const {
  if (directory.empty()) return true;
  Node* node = Lookup(directory);
  return node != nullptr && node->IsDirectory();
}

MemoryDrive::Node* MemoryDrive::Opened(FileId id) const {
  auto it = open_.find(id);
  return it == open_.end() ? nullptr : it->second.node.get();
}

bool MemoryDrive::SharingAdmits(const Node* node, const Opening& wanted) const {
  return std::all_of(open_.begin(), open_.end(), [&](const auto& entry) {
    return entry.second.node.get() != node || SharingAllows(entry.second.opening, wanted);
  });
}

// With file sharing, DOS neither deletes nor renames nor creates anew a file that an opening
// with a sharing mode holds.
bool MemoryDrive::HeldBySharing(const Node* node) const {
  return std::any_of(open_.begin(), open_.end(), [&](const auto& entry) {
    return entry.second.node.get() == node &&
           entry.second.opening.sharing != Sharing::kCompatibility;
  });
}

// --- contents ---------------------------------------------------------------------------

void MemoryDrive::AddFile(std::string_view path, ByteView content, std::uint8_t attributes,
                          FileStamp stamp) {
  std::string key = Key(path);
  MakeParents(key);
  auto node = std::make_shared<Node>();
  node->attributes = attributes;
  node->stamp = stamp;
  node->content.assign(content.begin(), content.end());
  Put(key, node);
}

void MemoryDrive::AddGeneratedFile(std::string_view path, std::uint32_t size, Generator generator,
                                   std::uint8_t attributes, FileStamp stamp) {
  std::string key = Key(path);
  MakeParents(key);
  auto node = std::make_shared<Node>();
  node->attributes = attributes;
  node->stamp = stamp;
  node->generator = std::move(generator);
  node->generated_size = size;
  Put(key, node);
}

void MemoryDrive::AddDirectory(std::string_view path, std::uint8_t attributes) {
  std::string key = Key(path);
  MakeParents(key);
  auto node = std::make_shared<Node>();
  node->attributes = static_cast<std::uint8_t>(attributes | attr::kDirectory);
  Put(key, node);
}

void MemoryDrive::SetVolumeLabel(std::string_view label) {
  label_ = std::string(label);
}

void MemoryDrive::Remove(std::string_view path) {
  std::string key = Key(path);
  std::erase_if(entries_, [&](const auto& entry) { return entry.first == key; });
}

// --- reading back -----------------------------------------------------------------------

bool MemoryDrive::Exists(std::string_view path) const {
  return Lookup(Key(path)) != nullptr;
}

std::string MemoryDrive::Content(std::string_view path) const {
  Node* node = Lookup(Key(path));
  if (node == nullptr) return "";
  if (!node->generator) return std::string(node->content.begin(), node->content.end());
  std::vector<std::uint8_t> bytes(node->generated_size);
  node->generator(0, bytes);
  return std::string(bytes.begin(), bytes.end());
}

std::uint8_t MemoryDrive::Attributes(std::string_view path) const {
  Node* node = Lookup(Key(path));
  return node != nullptr ? node->attributes : 0;
}

FileStamp MemoryDrive::Stamp(std::string_view path) const {
  Node* node = Lookup(Key(path));
  return node != nullptr ? node->stamp : FileStamp{};
}

std::uint64_t MemoryDrive::BytesRead(std::string_view path) const {
  Node* node = Lookup(Key(path));
  return node != nullptr ? node->bytes_read : 0;
}

std::uint64_t MemoryDrive::BytesRead() const {
  std::uint64_t total = 0;
  for (const auto& entry : entries_) total += entry.second->bytes_read;
  return total;
}

int MemoryDrive::Commits(std::string_view path) const {
  Node* node = Lookup(Key(path));
  return node != nullptr ? node->commits : 0;
}

int MemoryDrive::CallCount(std::uint8_t function) const {
  return static_cast<int>(std::count_if(
      calls_.begin(), calls_.end(), [&](const CallRecord& c) { return c.function == function; }));
}

int MemoryDrive::OpenCount() const {
  return static_cast<int>(open_.size());
}

int MemoryDrive::OpenCount(std::string_view path) const {
  const Node* node = Lookup(Key(path));
  return static_cast<int>(std::count_if(open_.begin(), open_.end(), [&](const auto& entry) {
    return node != nullptr && entry.second.node.get() == node;
  }));
}

void MemoryDrive::SetInUse(std::string_view path, bool in_use) {
  if (Node* node = Lookup(Key(path))) node->in_use = in_use;
}

void MemoryDrive::SetLocked(std::string_view path, bool locked) {
  if (Node* node = Lookup(Key(path))) node->locked = locked;
}

void MemoryDrive::SetWriteProtected(std::string_view path, bool write_protected) {
  if (Node* node = Lookup(Key(path))) node->write_protected = write_protected;
}

// --- faults -----------------------------------------------------------------------------

void MemoryDrive::InjectError(std::uint8_t function, std::uint16_t code, FaultScope scope,
                              std::uint16_t extended) {
  faults_.push_back(Fault{function, std::move(scope), DriveStatus::Error(code, extended)});
}

void MemoryDrive::InjectCritical(std::uint8_t function, std::uint8_t critical_code,
                                 FaultScope scope, std::uint16_t extended) {
  faults_.push_back(
      Fault{function, std::move(scope), DriveStatus::Critical(critical_code, extended)});
}

void MemoryDrive::SetReadableLength(std::string_view path, std::uint32_t length) {
  if (Node* node = Lookup(Key(path))) node->readable = length;
}

void MemoryDrive::ShrinkAfterReads(std::string_view path, int reads, std::uint32_t new_size) {
  if (Node* node = Lookup(Key(path))) node->shrink = std::make_pair(reads, new_size);
}

void MemoryDrive::ClearFaults() {
  faults_.clear();
  not_ready_ = false;
  free_space_.reset();
  power_fails_at_ = 0;
}

// --- Drive ------------------------------------------------------------------------------

DriveStatus MemoryDrive::BeginCall(const DosCall& call, int attempt) {
  if (attempt == 0) {
    calls_.push_back(CallRecord{call.function, std::string(call.name), call.handle});
    if (power_fails_at_ > 0 && static_cast<int>(calls_.size()) == power_fails_at_) {
      throw PowerFailure{};
    }
  }
  if (!TouchesDrive(call.function)) return DriveStatus::Ok();
  // A handle without a file of ours (a device, the redirected input, one not open) is
  // answered without the disk.
  if (call.handle && call.name.empty()) return DriveStatus::Ok();
  if (not_ready_) return DriveStatus::Critical(critical_error::kDriveNotReady);
  for (Fault& fault : faults_) {
    if (fault.function != call.function) continue;
    if (!fault.scope.name.empty() && Key(fault.scope.name) != Key(call.name)) continue;
    if (fault.scope.handle && fault.scope.handle != call.handle) continue;
    if (++fault.seen <= fault.scope.after) continue;
    if (fault.scope.times >= 0 && fault.struck >= fault.scope.times) continue;
    ++fault.struck;
    return fault.outcome;
  }
  return DriveStatus::Ok();
}

DriveStatus MemoryDrive::List(std::string_view directory, std::vector<DirEntry>& entries) {
  if (!DirectoryExists(directory)) return DriveStatus::Error(dos_error::kPathNotFound);
  if (directory.empty() && label_) {
    entries.push_back(DirEntry{*label_, attr::kVolumeLabel, 0, FileStamp{}});
  }
  for (const auto& [key, node] : entries_) {
    if (KeyDirectory(key) != directory) continue;
    entries.push_back(
        DirEntry{std::string(KeyLeaf(key)), node->attributes, node->Size(), node->stamp});
  }
  return DriveStatus::Ok();
}

DriveStatus MemoryDrive::Find(std::string_view path, DirEntry& entry) {
  if (!DirectoryExists(KeyDirectory(path))) return DriveStatus::Error(dos_error::kPathNotFound);
  Node* node = Lookup(path);
  if (node == nullptr) return DriveStatus::Error(dos_error::kFileNotFound);
  entry = DirEntry{std::string(KeyLeaf(path)), node->attributes, node->Size(), node->stamp};
  return DriveStatus::Ok();
}

DriveStatus MemoryDrive::Open(std::string_view path, Access access, Sharing sharing, FileId& id) {
  std::shared_ptr<Node> node = Shared(path);
  if (!node) return DriveStatus::Error(dos_error::kFileNotFound);
  const Opening opening{access, sharing};
  if (node->in_use || !SharingAdmits(node.get(), opening)) {
    return DriveStatus::Error(dos_error::kAccessDenied, dos_error::kSharingViolation);
  }
  if (node->locked) return DriveStatus::Error(dos_error::kAccessDenied, dos_error::kLockViolation);
  if (node->write_protected && access != Access::kRead) {
    return DriveStatus::Error(dos_error::kAccessDenied);
  }
  id = next_id_++;
  open_[id] = OpenNode{node, opening};
  return DriveStatus::Ok();
}

DriveStatus MemoryDrive::Create(std::string_view path, std::uint8_t attributes, FileStamp stamp,
                                FileId& id) {
  std::shared_ptr<Node> node = Shared(path);
  if (node && (node->in_use || HeldBySharing(node.get()))) {
    return DriveStatus::Error(dos_error::kAccessDenied, dos_error::kSharingViolation);
  }
  if (!node) {
    node = std::make_shared<Node>();
    Put(std::string(path), node);
  }
  node->generator = nullptr;
  node->content.clear();
  node->attributes = attributes;
  node->stamp = stamp;
  id = next_id_++;
  open_[id] = OpenNode{node, Opening{Access::kReadWrite, Sharing::kCompatibility}};
  return DriveStatus::Ok();
}

DriveStatus MemoryDrive::Read(FileId id, std::uint32_t position, std::span<std::uint8_t> into,
                              std::size_t& count) {
  Node* node = Opened(id);
  if (node == nullptr) return DriveStatus::Error(dos_error::kInvalidHandle);
  read_requests_.push_back(into.size());
  if (node->shrink && node->reads >= node->shrink->first) {
    node->Resize(std::min(node->Size(), node->shrink->second));
    node->shrink.reset();
  }
  ++node->reads;
  std::uint32_t end = node->Size();
  if (node->readable) end = std::min(end, *node->readable);
  count = 0;
  if (position >= end) return DriveStatus::Ok();
  count = std::min<std::size_t>(into.size(), end - position);
  if (node->generator) {
    node->generator(position, into.first(count));
  } else {
    std::copy_n(node->content.begin() + position, count, into.begin());
  }
  node->bytes_read += count;
  return DriveStatus::Ok();
}

DriveStatus MemoryDrive::Write(FileId id, std::uint32_t position,
                               std::span<const std::uint8_t> bytes, std::size_t& count) {
  Node* node = Opened(id);
  if (node == nullptr) return DriveStatus::Error(dos_error::kInvalidHandle);
  if (node->generator) return DriveStatus::Error(dos_error::kAccessDenied);
  std::size_t end = static_cast<std::size_t>(position) + bytes.size();
  if (free_space_ && end > node->content.size() + *free_space_) {
    // A full disk: what fits is written, and the count tells the rest was not.
    const std::size_t limit = node->content.size() + *free_space_;
    if (position >= limit) {
      count = 0;
      return DriveStatus::Ok();
    }
    end = limit;
    bytes = bytes.first(end - position);
  }
  if (end > node->content.size()) {
    if (free_space_) *free_space_ -= end - node->content.size();
    node->content.resize(end, 0);
  }
  std::copy(bytes.begin(), bytes.end(), node->content.begin() + position);
  count = bytes.size();
  return DriveStatus::Ok();
}

DriveStatus MemoryDrive::SetSize(FileId id, std::uint32_t size) {
  Node* node = Opened(id);
  if (node == nullptr) return DriveStatus::Error(dos_error::kInvalidHandle);
  if (node->generator) return DriveStatus::Error(dos_error::kAccessDenied);
  node->Resize(size);
  return DriveStatus::Ok();
}

DriveStatus MemoryDrive::Size(FileId id, std::uint32_t& size) {
  Node* node = Opened(id);
  if (node == nullptr) return DriveStatus::Error(dos_error::kInvalidHandle);
  size = node->Size();
  return DriveStatus::Ok();
}

DriveStatus MemoryDrive::Commit(FileId id) {
  Node* node = Opened(id);
  if (node == nullptr) return DriveStatus::Error(dos_error::kInvalidHandle);
  ++node->commits;
  return DriveStatus::Ok();
}

DriveStatus MemoryDrive::Close(FileId id, std::optional<FileStamp> written) {
  auto it = open_.find(id);
  if (it == open_.end()) return DriveStatus::Error(dos_error::kInvalidHandle);
  if (written) it->second.node->stamp = *written;
  open_.erase(it);
  return DriveStatus::Ok();
}

DriveStatus MemoryDrive::Delete(std::string_view path) {
  Node* node = Lookup(path);
  if (node == nullptr) return DriveStatus::Error(dos_error::kFileNotFound);
  if (node->in_use || HeldBySharing(node)) {
    return DriveStatus::Error(dos_error::kAccessDenied, dos_error::kSharingViolation);
  }
  std::erase_if(entries_, [&](const auto& entry) { return entry.first == path; });
  return DriveStatus::Ok();
}

DriveStatus MemoryDrive::Rename(std::string_view from, std::string_view to) {
  Node* node = Lookup(from);
  if (node == nullptr) return DriveStatus::Error(dos_error::kFileNotFound);
  if (!DirectoryExists(KeyDirectory(to))) return DriveStatus::Error(dos_error::kPathNotFound);
  if (node->in_use || HeldBySharing(node)) {
    return DriveStatus::Error(dos_error::kAccessDenied, dos_error::kSharingViolation);
  }
  std::string source(from);
  std::string target(to);
  for (auto& entry : entries_) {
    if (entry.first == source) {
      entry.first = target;
    } else if (entry.first.starts_with(source + "\\")) {
      entry.first = target + entry.first.substr(source.size());  // a directory's contents
    }
  }
  return DriveStatus::Ok();
}

DriveStatus MemoryDrive::SetAttributes(std::string_view path, std::uint8_t attributes) {
  Node* node = Lookup(path);
  if (node == nullptr) return DriveStatus::Error(dos_error::kFileNotFound);
  node->attributes = attributes;
  return DriveStatus::Ok();
}

}  // namespace pc
