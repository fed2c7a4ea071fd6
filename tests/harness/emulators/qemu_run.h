// One run of a real DOS: the FreeDOS boot floppy (FREEDOS-IMAGE.md) booted by QEMU's own BIOS
// and VGA BIOS, headless, driven through QEMU's monitor. The third reference machine for our DOS
// programs, beside DOSBox and DOSBox-X: CONFIG.SYS is processed by a real kernel, batch files
// by a real COMMAND.COM, and F5, F8, Ctrl-C and Ctrl-Break work at boot as DOS has them.
//
// The run's files go into A:\TALVERG, where AUTOEXEC.BAT runs the commands, each followed by
// the errorlevel batch (so that DriveFile and ErrorLevel read A:\TALVERG as the other runs read
// C:), and then, unless told otherwise, powers the machine off. Keys go in as QEMU's sendkey,
// text screens come from video memory, frames from QEMU's screendump. Every wait is bounded; a
// failed test keeps the run's screens, its configuration and QEMU's output in
// build/freedos-failures/<test>.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/harness/emulators/emulator_run.h"
#include "tests/harness/emulators/qemu_monitor.h"
#include "tests/harness/images/text_screenshot.h"
#include "tests/harness/process/child_process.h"

namespace harness {

// CONFIG.SYS's shell line of the boot program, installed in A:\TALVERG.
inline constexpr char kBootProgramShell[] =
    "SHELL=A:\\TALVERG\\TALVBOOT.EXE A:\\COMMAND.COM A:\\ /E:512 /P";

struct QemuOptions {
  // CONFIG.SYS, line by line: by default the floppy's own, FreeDOS's COMMAND.COM the shell.
  std::vector<std::string> config = {"SWITCHES=/N", "DOS=HIGH", "FILES=20", "BUFFERS=20",
                                     "SHELL=A:\\COMMAND.COM A:\\ /E:512 /P"};
  // Files to put in A:\TALVERG, by DOS name, with their bytes.
  std::map<std::string, std::string> files{};
  // Programs to put in A:\TALVERG, by path (they keep their file names).
  std::vector<std::filesystem::path> programs{};
  // DOS command lines of AUTOEXEC.BAT, run in order in A:\TALVERG.
  std::vector<std::string> commands{};
  // AUTOEXEC.BAT's lines as they stand, in place of the commands and what goes with them.
  std::vector<std::string> autoexec{};
  // After the last command the machine powers off (QUIT); otherwise the shell's prompt stays.
  bool power_off = true;
  // The machine stands still before its first instruction until PowerOn.
  bool paused = false;
};

class QemuRun : public EmulatorRun {
 public:
  explicit QemuRun(QemuOptions options);
  ~QemuRun() override;
  QemuRun(const QemuRun&) = delete;
  QemuRun& operator=(const QemuRun&) = delete;

  using EmulatorRun::Screenshot;
  using EmulatorRun::TypeText;
  using EmulatorRun::WaitForEnd;

  // The machine of a paused run starts; the first key, if any, goes in before its first
  // instruction.
  void PowerOn(const std::string& first_key = "");
  // Keys by their xdotool names, each pressed and released.
  void PressKey(const std::string& name) override;
  void TypeText(const std::string& text, Milliseconds gap) override;
  // The key pressed again and again, one press every interval, for as long as given: a key held
  // down, as the keyboard's repeat sends it. A watch, when given, sees the text screen after
  // each press.
  void HoldKey(const std::string& name, Milliseconds duration,
               Milliseconds interval = Milliseconds(50),
               const std::function<void(const TextScreen&)>& watch = {});
  // The reset button.
  void Reset();
  // The diskette taken out of its drive (every read of A: fails with "drive not ready"), and
  // put back.
  void EjectFloppy();
  void InsertFloppy();

  // The frame that the VGA shows, as QEMU's screendump writes it (640x350 in modes 10h and
  // 0Fh, 720x400 in text mode).
  std::optional<RgbImage> Screenshot(Milliseconds limit) override;
  // The text screen from video memory (B800h, B000h in mode 7), with the BIOS's cursor when it
  // is shown; nothing in a graphics mode or when QEMU does not answer.
  std::optional<TextScreen> Text();
  // Text screens until one satisfies the test: that one, or nothing at the limit.
  std::optional<TextScreen> WaitForText(const std::function<bool(const TextScreen&)>& wanted,
                                        Milliseconds limit = Milliseconds(30000));
  // The video mode that the BIOS keeps at 0040:0049.
  std::optional<int> VideoMode();

  bool Running() override;
  // True once the machine has powered off.
  bool WaitForEnd(Milliseconds limit) override;
  std::optional<std::string> DriveFile(const std::string& name) const override;

 protected:
  Milliseconds ScreenshotPause() const override { return Milliseconds(50); }

 private:
  void Start();
  void Finish();  // ends QEMU, keeps what a failed test left, removes the directory
  std::optional<std::string> Monitor(const std::string& line);
  // A memory dump of the monitor (xp), as the 16-bit words it shows.
  std::vector<std::uint16_t> Words(std::uint32_t address, int count);
  void KeepForFailure() const;

  QemuOptions options_;
  std::filesystem::path root_;  // temporary: the floppy, the monitor's socket, frames, logs
  std::filesystem::path floppy_;
  std::optional<ChildProcess> qemu_;
  QemuMonitor monitor_;
  int screenshots_ = 0;
  std::vector<std::string> text_log_;  // the last text screens seen, for a failed test
};

// The rows of a text screen, its blank ends left out and its other glyphs as dots: for a failure
// message and the kept screens of a failed test.
std::string ScreenText(const TextScreen& screen);

}  // namespace harness
