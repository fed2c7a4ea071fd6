#include <array>

#include "pc/dos_handles.h"
#include "pc/dos_types.h"
#include "runtime/runtime.h"

namespace rt {
namespace {

constexpr pc::ByteView kHitAnyKey = "Hit any key to return to system";

// The report's first line, cut at the screen's width (no message of the runtime comes near).
class ReportLine {
 public:
  void Add(pc::ByteView text) {
    for (char c : text) {
      if (length_ < bytes_.size()) bytes_[length_++] = c;
    }
  }
  void AddHex(std::uint16_t value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4) {
      const char digit[1] = {kDigits[(value >> shift) & 15]};
      Add(pc::ByteView(digit, 1));
    }
  }
  pc::ByteView view() const { return pc::ByteView(bytes_.data(), length_); }

 private:
  std::array<char, Runtime::kColumns> bytes_{};
  std::size_t length_ = 0;
};

bool IsConsole(pc::Pc& pc, std::uint16_t handle) {
  const pc::DosResult info = pc.DosDeviceInfo(handle);
  return !info.failed() && (info.dx & pc::device_info::kCharacterDevice) != 0 &&
         (info.dx & pc::device_info::kConsoleOutput) != 0;
}

// About a second of the DOS clock, midnight included.
void Pause(pc::Pc& pc) {
  const auto hundredths = [&pc] {
    const pc::DosTime t = pc.DosGetTime();
    return ((t.hours * 60 + t.minutes) * 60 + t.seconds) * 100 + t.hundredths;
  };
  constexpr int kDay = 24 * 60 * 60 * 100;
  const int start = hundredths();
  while ((hundredths() - start + kDay) % kDay < 100) {
  }
}

}  // namespace

void Runtime::FatalError(pc::ByteView message, pc::ByteView module, pc::FarPtr address,
                         std::uint8_t exit_code, ReportKey key) {
  ReportLine line;
  line.Add(message);
  line.Add(" in ");
  line.Add("module ");
  line.Add(module);
  line.Add(" at address ");
  line.AddHex(address.segment);
  line.Add(":");
  line.AddHex(address.offset);
  WriteLine(line.view());
  WriteLine(kHitAnyKey);
  // Where standard error is the console, the screen already shows the report.
  if (!IsConsole(pc_, pc::handle::kStandardError)) {
    const pc::ByteView text = line.view();
    (void)pc_.DosWrite(pc::handle::kStandardError, text.data(),
                       static_cast<std::uint16_t>(text.size()));
    (void)pc_.DosWrite(pc::handle::kStandardError, "\r\n", 2);
  }
  if (key == ReportKey::kAfterAPause) {
    Pause(pc_);
    DiscardTypedKeys();
  }
  while (ReadKeyNoWait().IsEmpty()) {
  }
  pc_.DosTerminate(exit_code);
}

}  // namespace rt
