// TALVBOOT.EXE's decision as a DOS program: started by the program's resident part
// (resident_dos.S), in the installation directory.
#include <cstdint>

#include "pc/dos/dos_pc.h"
#include "pc/dos/program.h"
#include "pc/dos/real_mode.h"
#include "talvboot/talvboot.h"
#include "talvboot/talvboot_exit.h"

// The resident part's word and where it looks for it: at the same offsets in its segment as in
// ours, for it is the same program file.
extern "C" const char talvboot_shell_word[];
extern "C" char talvboot_shell_token[];

namespace {

// The DOS PC of the decision: the one end that lets the shell start is told to the resident
// part in its own memory too, not by the exit code alone.
class DecisionPc final : public pc::dos::DosPc {
 protected:
  void Terminate(std::uint8_t exit_code) override {
    if (exit_code == talv::kShellMayStart) TellResidentPart();
    DosPc::Terminate(exit_code);
  }

 private:
  static void TellResidentPart() {
    namespace dos = pc::dos;
    const std::uint16_t parent =
        dos::PeekWord(pc::FarPtr{dos::PspSegment(), dos::kPspParent}) + dos::kPspParagraphs;
    const auto token =
        static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(talvboot_shell_token));
    for (std::uint16_t i = 0; i < talv::kShellWordBytes; ++i) {
      dos::PokeByte(pc::FarPtr{parent, static_cast<std::uint16_t>(token + i)},
                    static_cast<std::uint8_t>(talvboot_shell_word[i]));
    }
  }
};

}  // namespace

extern "C" int pc_dos_main() {
  DecisionPc machine;
  talv::TalvbootMain(machine);
}
