/*
 * Reads the ELF header of a file and that of the running process, through /proc/self/exe, and
 * compares them field by field. If they agree, it walks the file's program headers to see that
 * what is loaded lies within its size. A separate function turns the errno of a failed exec into a
 * DOS error code.
 */
#include "pc/term/process/host_program.h"

#include <elf.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <type_traits>

#include "pc/dos_types.h"

namespace pc {
namespace {

using Header = std::conditional_t<sizeof(void*) == 8, Elf64_Ehdr, Elf32_Ehdr>;
using ProgramHeader = std::conditional_t<sizeof(void*) == 8, Elf64_Phdr, Elf32_Phdr>;

std::optional<Header> ReadHeader(const std::filesystem::path& file, std::uintmax_t& size) {
  std::error_code error;
  size = std::filesystem::file_size(file, error);
  if (error || size < sizeof(Header)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  Header header{};
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
  return header;
}

}  // namespace

bool RunsOnThisHost(const std::filesystem::path& file) {
  std::uintmax_t own_size = 0, size = 0;
  const std::optional<Header> own = ReadHeader("/proc/self/exe", own_size);
  const std::optional<Header> other = ReadHeader(file, size);
  if (!own || !other) return false;
  // Magic, class, byte order and version; the OS ABI byte differs between good programs.
  if (std::memcmp(own->e_ident, other->e_ident, EI_OSABI) != 0) return false;
  if (other->e_machine != own->e_machine) return false;
  if (other->e_type != ET_EXEC && other->e_type != ET_DYN) return false;
  if (other->e_phentsize != sizeof(ProgramHeader) || other->e_phnum == 0) return false;
  // The offset is compared first so that the unsigned subtraction cannot wrap. With a size of
  // 1000, e_phoff 64 and headers of 56 bytes, 936 bytes remain: 16 headers (896) fit and 17 (952)
  // do not.
  if (other->e_phoff > size ||
      static_cast<std::uintmax_t>(other->e_phnum) * other->e_phentsize > size - other->e_phoff) {
    return false;
  }
  // A file cut short passes the exec and faults where its code should be: every part that is
  // loaded from the file must be in it.
  std::ifstream in(file, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(other->e_phoff));
  for (int i = 0; i < other->e_phnum; ++i) {
    ProgramHeader segment{};
    if (!in.read(reinterpret_cast<char*>(&segment), sizeof segment)) return false;
    if (segment.p_type != PT_LOAD && segment.p_type != PT_INTERP) continue;
    // p_filesz and not p_memsz: zero-filled data takes room in memory but none in the file.
    if (segment.p_offset > size || segment.p_filesz > size - segment.p_offset) return false;
  }
  return true;
}

std::uint16_t DosErrorOfExec(int error_number) {
  switch (error_number) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
      return dos_error::kFileNotFound;
    case EACCES:
    case EPERM:
    case ETXTBSY:
      return dos_error::kAccessDenied;
    case ENOMEM:
    case E2BIG:
      return dos_error::kNotEnoughMemory;
    // ENOEXEC comes here, with every other errno not listed above.
    default:
      return dos_error::kInvalidFormat;
  }
}

}  // namespace pc
