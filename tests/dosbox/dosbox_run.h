// One run of Debian's DOSBox, headless under an Xvfb of its own, as the reference machine for
// our DOS programs. The run's directory is drive C:; the autoexec runs the commands one after
// the other, each followed by a batch that writes its errorlevel (IF ERRORLEVEL lines) to
// C:\EL<n>.TXT, and then exits. Keys go in through xdotool as real key presses; screenshots
// come from DOSBox's own Ctrl-F5, exact pixels.
//
// Every wait is bounded. The destructor ends DOSBox and Xvfb and removes the directory; when
// the test has failed it first keeps the screenshots, the configuration and DOSBox's output in
// a directory named after the test, and says where.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/dosbox/child_process.h"
#include "tests/dosbox/png_image.h"

namespace dosbox {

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

class DosboxRun {
 public:
  using Milliseconds = std::chrono::milliseconds;

  explicit DosboxRun(DosboxOptions options);
  ~DosboxRun();
  DosboxRun(const DosboxRun&) = delete;
  DosboxRun& operator=(const DosboxRun&) = delete;

  // One key press and release; an xdotool key name ("a", "F1", "Up", "Escape", "ctrl+c").
  void PressKey(const std::string& name);
  // The characters of a text (ASCII), one key after another with a pause between them, as a
  // person types.
  void TypeText(const std::string& text, Milliseconds gap = Milliseconds(80));
  // Ctrl-F5 and the PNG it writes; nothing when none comes within the limit.
  std::optional<RgbImage> Screenshot(Milliseconds limit = Milliseconds(5000));
  // Screenshots until one satisfies the test; the last one taken, or nothing at the limit.
  std::optional<RgbImage> WaitForScreen(const std::function<bool(const RgbImage&)>& wanted,
                                        Milliseconds limit = Milliseconds(10000));
  bool Running();
  // Waits for the autoexec to end DOSBox; false when it still runs at the limit.
  bool WaitForEnd(Milliseconds limit = Milliseconds(10000));
  // The errorlevel of command n, once the line after it has run; nothing before (or never).
  std::optional<int> ErrorLevel(std::size_t command) const;

  const std::filesystem::path& drive() const { return drive_; }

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

}  // namespace dosbox
