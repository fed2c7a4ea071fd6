// One run of DOSBox-X, the WebAssembly build of the npm package "emulators", headless under
// node (dosboxx_driver.mjs beside it): the second reference machine for our DOS programs.
// It has what Debian's DOSBox lacks: the CPU types before the 386 and a 386 without a
// coprocessor, an MDA, CGA snow, DOS's own Ctrl-C and Ctrl-Break, the EGA's exact colour levels,
// and a clock that runs on while a screenshot is taken.
//
// The files given become drive C: (the emulator's memory drive); the autoexec runs the commands
// one after the other, each followed by the errorlevel batch, and the run ends when the last
// line has run: C: is then copied back to the host, where DriveFile reads it. A screenshot is
// the last frame that the emulator drew. Every wait is bounded; a failed test keeps the
// screenshots, the configuration and the driver's log in build/dosboxx-failures/<test>.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/harness/emulators/emulator_run.h"
#include "tests/harness/process/child_process.h"

namespace harness {

struct DosboxXOptions {
  std::string machine = "svga_s3";  // svga_s3, vgaonly, ega, cga, hercules, mda
  std::string cputype = "386";      // 8086, 286, 386, auto
  bool fpu = true;                  // a coprocessor beside the CPU
  bool cga_snow = false;            // on machine=cga: snow where the CPU meets the display
  bool break_on = false;            // BREAK ON before the first command
  int cycles = 20000;               // fixed
  // Files to put on C:, by DOS name, with their bytes.
  std::map<std::string, std::string> files{};
  // Programs to put on C:, by path (they keep their file names).
  std::vector<std::filesystem::path> programs{};
  // DOS command lines, run in order.
  std::vector<std::string> commands{};
};

class DosboxXRun : public EmulatorRun {
 public:
  explicit DosboxXRun(DosboxXOptions options);
  ~DosboxXRun() override;
  DosboxXRun(const DosboxXRun&) = delete;
  DosboxXRun& operator=(const DosboxXRun&) = delete;

  using EmulatorRun::Screenshot;
  using EmulatorRun::TypeText;
  using EmulatorRun::WaitForEnd;

  // Keys by their xdotool names, sent as GLFW key events one apart from the next.
  void PressKey(const std::string& name) override;
  void TypeText(const std::string& text, Milliseconds gap) override;
  std::optional<RgbImage> Screenshot(Milliseconds limit) override;
  bool Running() override;
  // Also true when the emulator failed; that is a test failure of its own.
  bool WaitForEnd(Milliseconds limit) override;
  std::optional<std::string> DriveFile(const std::string& name) const override;

  // What DOS has written to its console so far, as the emulator passes it on: the commands of
  // the autoexec and what programs write through DOS, not what they put in video memory.
  std::string ConsoleText() const;

 protected:
  Milliseconds ScreenshotPause() const override { return Milliseconds(20); }

 private:
  void Start();
  void Finish();  // ends the driver, keeps what a failed test left, removes the directory
  // One request and its answer; nothing when the driver has gone or is silent. An answer that
  // comes after its request was given up is passed over.
  std::optional<std::string> Request(const std::string& line,
                                     Milliseconds limit = Milliseconds(15000)) const;
  void NoteEnd();
  void KeepForFailure() const;

  DosboxXOptions options_;
  std::filesystem::path root_;  // temporary: dosbox.conf, the drive, captures, logs
  std::filesystem::path drive_;
  std::filesystem::path captures_;
  // Mutable: asking whether it still runs reaps it, also for a query such as DriveFile.
  mutable std::optional<ChildProcess> driver_;
  int requests_fd_ = -1;
  int answers_fd_ = -1;
  mutable int requests_ = 0;
  int screenshots_ = 0;
  bool end_noted_ = false;
};

}  // namespace harness
