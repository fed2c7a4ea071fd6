// What a test does with a run of any emulator, Debian's DOSBox (DosboxRun), DOSBox-X
// (DosboxXRun) or QEMU booting FreeDOS (QemuRun): keys in, screenshots and files of the DOS drive
// out, the end of the autoexec and the errorlevels that it wrote. The helpers that decode screens
// (Calibrate, WaitForText) take this, so that one helper serves them all.
//
// Each autoexec runs the commands one after the other, each followed by a batch that writes its
// errorlevel to EL<n>.TXT.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/harness/images/rgb_image.h"

namespace harness {

class EmulatorRun {
 public:
  using Milliseconds = std::chrono::milliseconds;

  virtual ~EmulatorRun() = default;

  // One key press and release, by its xdotool name ("a", "F1", "Up", "Escape", "ctrl+c").
  virtual void PressKey(const std::string& name) = 0;
  // The characters of a text (ASCII), one key after another with a pause between them, as a
  // person types.
  virtual void TypeText(const std::string& text, Milliseconds gap) = 0;
  void TypeText(const std::string& text) { TypeText(text, Milliseconds(80)); }
  // The screen as it is; nothing when none comes within the limit.
  virtual std::optional<RgbImage> Screenshot(Milliseconds limit) = 0;
  std::optional<RgbImage> Screenshot() { return Screenshot(Milliseconds(15000)); }
  // Screenshots until one satisfies the test; the last one taken, or nothing at the limit.
  std::optional<RgbImage> WaitForScreen(const std::function<bool(const RgbImage&)>& wanted,
                                        Milliseconds limit = Milliseconds(30000));
  virtual bool Running() = 0;
  // Waits for the autoexec to end the run; false when it still runs at the limit.
  virtual bool WaitForEnd(Milliseconds limit) = 0;
  bool WaitForEnd() { return WaitForEnd(Milliseconds(30000)); }
  // The bytes of a file of C:, or nothing when it is not there.
  virtual std::optional<std::string> DriveFile(const std::string& name) const = 0;
  // The errorlevel of command n, once the line after it has run; nothing before (or never).
  std::optional<int> ErrorLevel(std::size_t command) const;

 protected:
  // How long WaitForScreen waits between two screenshots.
  virtual Milliseconds ScreenshotPause() const = 0;
};

// Drive C: of a run as either emulator finds it: the programs (by their file names), the files
// (by DOS name, with their bytes) and the batch that writes the errorlevel.
void LayOutDrive(const std::filesystem::path& drive,
                 const std::vector<std::filesystem::path>& programs,
                 const std::map<std::string, std::string>& files);
// The autoexec line that calls that batch after command n.
std::string ErrorLevelCommand(std::size_t command);

}  // namespace harness
