#include "common/file_search.h"

#include "common/file_operation_frame.h"

namespace talv {
namespace {

// As FileExists counts files: ordinary, read-only, hidden, system and archive.
constexpr std::uint16_t kFilesMask =
    pc::attr::kReadOnly | pc::attr::kHidden | pc::attr::kSystem | pc::attr::kArchive;

}  // namespace

std::uint16_t FilesAnswering(pc::Pc& pc, FileLayer& files, pc::ByteView name) {
  return InFileOperation(pc, files, [&]() -> std::uint16_t {
    if (!GuardedCall(files, [&] { pc.DosSetDta(files.search_buffer.data()); })) return 0;
    if (!CopyFileName(files, name, files.name_buffer)) return 0;
    pc::DosResult found;
    if (!GuardedCall(files,
                     [&] { found = pc.DosFindFirst(files.name_buffer.data(), kFilesMask); })) {
      return 0;
    }
    std::uint16_t count = 0;
    while (!found.failed()) {
      ++count;
      if (!GuardedCall(files, [&] { found = pc.DosFindNext(); })) return 0;
    }
    const bool ended =
        found.ax == pc::dos_error::kFileNotFound || found.ax == pc::dos_error::kNoMoreFiles;
    if (!ended) RecordDosError(files, found.ax);
    return count;
  });
}

}  // namespace talv
