// One run of Debian's DOSBox, headless under an Xvfb of its own, as the reference machine for
// our DOS programs. The run's directory is drive C:; the autoexec runs the commands one after
// the other, each followed by a batch that writes its errorlevel (IF ERRORLEVEL lines) to
// C:\EL<n>.TXT, and then exits. Keys go in through xdotool as real key presses; screenshots
// come from DOSBox's own Ctrl-F5, exact pixels, and DOSBox's clock stands still while it writes
// one.
//
// Every wait is bounded. The destructor ends DOSBox and Xvfb and removes the directory; when
// the test has failed it first keeps the screenshots, the configuration and DOSBox's output in
// a directory named after the test, and says where.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/harness/emulators/emulator_run.h"
#include "tests/harness/images/png_image.h"
#include "tests/harness/process/child_process.h"

namespace harness {

struct DosboxOptions {
  std::string machine = "svga_s3";  // svga_s3, vgaonly, ega, cga, hercules
  int cycles = 20000;               // fixed
  // Files to put on C:, by DOS name, with their bytes.
  std::map<std::string, std::string> files{};
  // Files of C: (by name, put there above) whose host mode is read-only. DOSBox takes the host
  // file's mode, not the DOS attribute (function 43h leaves that as it was), and it runs
  // without the privilege to override the mode, so a DOS open for writing fails on them as it
  // would for a user.
  std::vector<std::string> read_only{};
  // Programs to put on C:, by path (they keep their file names).
  std::vector<std::filesystem::path> programs{};
  // DOS command lines, run in order.
  std::vector<std::string> commands{};
};

class DosboxRun : public EmulatorRun {
 public:
  explicit DosboxRun(DosboxOptions options);
  ~DosboxRun() override;
  DosboxRun(const DosboxRun&) = delete;
  DosboxRun& operator=(const DosboxRun&) = delete;

  using EmulatorRun::Screenshot;
  using EmulatorRun::TypeText;
  using EmulatorRun::WaitForEnd;

  // Keys as xdotool names them, typed into DOSBox's window.
  void PressKey(const std::string& name) override;
  void TypeText(const std::string& text, Milliseconds gap) override;
  // Ctrl-F5 and the PNG it writes.
  std::optional<RgbImage> Screenshot(Milliseconds limit) override;
  bool Running() override;
  bool WaitForEnd(Milliseconds limit) override;
  std::optional<std::string> DriveFile(const std::string& name) const override;

  const std::filesystem::path& drive() const { return drive_; }

 protected:
  // A Ctrl-F5 that DOSBox takes before it is ready is lost: ask again after a while.
  Milliseconds ScreenshotPause() const override { return Milliseconds(100); }

 private:
  void Start();
  void Finish();  // ends DOSBox and Xvfb, keeps what a failed test left, removes the directory
  void StartXvfb();
  void FindWindow();
  std::map<std::string, std::string> XEnvironment() const;
  void KeepForFailure() const;

  DosboxOptions options_;
  std::filesystem::path root_;  // temporary: drive, captures, home, logs
  std::filesystem::path drive_;
  std::filesystem::path captures_;
  std::string display_;
  std::string window_;
  std::optional<ChildProcess> xvfb_;
  std::optional<ChildProcess> dosbox_;
  int screenshots_ = 0;
};

}  // namespace harness
