// libFuzzer target: the input is a program file that a program hands over to. The simulated
// PC's DOS reads it and its loader judges it (an MZ header or a COM image), and the terminal
// PC's check of a host program (ELF of this process's kind) reads it from a file. What must
// hold whatever the file says: the hand-over either starts the program or fails with one of
// the loader's errors, a COM image of a segment's size always starts, an MZ header cut short
// never does, and a file taken for a host program holds every part that it loads.
#include <elf.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>

#include "pc/dos_types.h"
#include "pc/sim/sim_pc.h"
#include "pc/term/process/host_program.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

using Header = std::conditional_t<sizeof(void*) == 8, Elf64_Ehdr, Elf32_Ehdr>;
using ProgramHeader = std::conditional_t<sizeof(void*) == 8, Elf64_Phdr, Elf32_Phdr>;

void CheckLoader(const std::string& content) {
  static pc::SimPc sim;
  sim.Reset(pc::SimOptions::WithAdapters({}));
  sim.drive().AddFile("NEXT.EXE", content);
  std::uint16_t error = 0;
  const pc::RunResult result = sim.Run([&](pc::Pc& pc) {
    const pc::DosResult handed = pc.DosHandOver("NEXT.EXE");
    Check(handed.failed());
    error = handed.ax;
    pc.DosTerminate(0);
  });
  Check(sim.OpenFiles() == 0 && sim.drive().OpenCount() == 0);
  const bool mz = content.size() >= 2 && ((content[0] == 'M' && content[1] == 'Z') ||
                                          (content[0] == 'Z' && content[1] == 'M'));
  if (result.kind == pc::RunResult::Kind::kHandedOver) {
    Check(result.handed_over_to == "NEXT.EXE");
    if (mz) Check(content.size() >= 28);
    return;
  }
  Check(result.kind == pc::RunResult::Kind::kExited);
  Check(error == pc::dos_error::kNotEnoughMemory || error == pc::dos_error::kInvalidFormat);
  if (!mz) Check(content.size() > 0xFF00);
}

void CheckHostProgram(const std::string& content) {
  // The check reads a file; one of the process's own, gone when the process ends, in memory
  // where there is a file system there (rewriting a file on a disk costs more than the check).
  static const struct Scratch {
    Scratch() {
      const char* tmp = std::getenv("TMPDIR");
      std::filesystem::path dir = tmp != nullptr ? tmp : "/tmp";
      if (tmp == nullptr && access("/dev/shm", W_OK) == 0) dir = "/dev/shm";
      path = dir / ("program_file_fuzzer." + std::to_string(getpid()));
    }
    ~Scratch() {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
    std::filesystem::path path;
  } scratch;
  const std::filesystem::path& file = scratch.path;
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
  }
  const bool runs = pc::RunsOnThisHost(file);
  if (!runs) return;
  // Looked at again in memory, without the reader's file positions.
  Check(content.size() >= sizeof(Header));
  Header header;
  std::memcpy(&header, content.data(), sizeof header);
  Check(std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0);
  Check(header.e_phentsize == sizeof(ProgramHeader) && header.e_phnum > 0);
  for (std::size_t i = 0; i < header.e_phnum; ++i) {
    const std::uint64_t at = header.e_phoff + i * sizeof(ProgramHeader);
    Check(at + sizeof(ProgramHeader) <= content.size());
    ProgramHeader segment;
    std::memcpy(&segment, content.data() + at, sizeof segment);
    if (segment.p_type != PT_LOAD && segment.p_type != PT_INTERP) continue;
    Check(segment.p_offset <= content.size() &&
          segment.p_filesz <= content.size() - segment.p_offset);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  CheckLoader(content);
  CheckHostProgram(content);
  return 0;
}
