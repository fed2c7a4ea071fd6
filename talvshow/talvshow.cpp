#include "talvshow/talvshow.h"

#include <array>

#include "common/start_error.h"
#include "common/wait_seconds.h"
#include "kit/picture_kit.h"
#include "runtime/colours.h"
#include "runtime/runtime_errors.h"
#include "talvshow/information_screen.h"
#include "talvshow/talvshow_program.h"
#include "talvshow/title_screen.h"
#include "talvshow/twinkle_effect.h"

namespace talv {
namespace {

namespace colour = rt::colour;

constexpr Binary32 kInformationSeconds = Binary32::FromInteger(4);
constexpr pc::ByteView kInformationTitle = "TALVSET PROGRAM";
constexpr pc::ByteView kPleaseWait = " Please wait loading program... ";
constexpr char kSetupProgram[] = "TALVSET.exe";
constexpr pc::ByteView kModule = "TALVSHOW";
constexpr pc::FarPtr kStartFailedAddress{0x2B1C, 0x0219};

[[noreturn]] void ReportStartFailure(TalvshowProgram& program, const pc::DosResult& refused) {
  program.rt.FatalError(rt::RuntimeErrorMessage(ErrorNumberOfStart(refused.ax)), kModule,
                        kStartFailedAddress, static_cast<std::uint8_t>(refused.ax),
                        rt::Runtime::ReportKey::kAfterAPause);
}

[[noreturn]] void StartSetupProgram(TalvshowProgram& program) {
  ReportStartFailure(program, program.rt.pc().DosHandOver(kSetupProgram));
}

}  // namespace

void TalvshowMain(pc::Pc& pc) {
  // Reserved for the whole run, outside the stack.
  static std::array<std::uint8_t, kWorkBufferSize> work_buffer;
  TalvshowProgram program(pc, work_buffer);
  rt::Runtime& rt = program.rt;
  // TALVSET runs beside this program, which stays in memory: where the two do not fit, the
  // report comes now rather than after ten seconds of show. Whatever else keeps DOS from
  // starting it is met where DOS meets it, at the end.
  if (const pc::DosResult start = pc.DosCheckStart(kSetupProgram);
      start.failed() && start.ax == pc::dos_error::kNotEnoughMemory) {
    ReportStartFailure(program, start);
  }

  SetPictureBuffer(program.kit, program.work_buffer);
  rt.ClearScreen();
  ShowTitle(program);
  rt.SetColours(colour::kLightGreen, colour::kRed);
  rt.ClearRows(1, 24);
  ShowInformationScreen(program, kInformationTitle);
  WaitSeconds(pc, kInformationSeconds);
  TwinkleStop(pc, program.twinkle);
  rt.SetColours(colour::kWhite + colour::kBlink, colour::kBlack);
  rt.MoveCursor(19, 23);
  rt.ShowCursor(true);
  rt.WriteLine(kPleaseWait);
  rt.SetColours(colour::kLightGrey, colour::kDarkGrey);
  StartSetupProgram(program);
}

}  // namespace talv
