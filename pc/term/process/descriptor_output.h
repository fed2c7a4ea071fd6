// The terminal PC's standard output or error: the process's own. While the terminal session
// draws the PC's screen on the same terminal, what a program writes there waits, and reaches
// the terminal once it has been given back; to a pipe or a file it goes at once. The DOS text
// becomes the host's, as a script's input does the other way: code page 437 to UTF-8, CR LF to
// LF.
#pragma once

#include <string>

#include "pc/emulated/standard_output.h"

namespace pc {

class DescriptorOutput final : public StandardOutput {
 public:
  explicit DescriptorOutput(int descriptor) : descriptor_(descriptor) {}

  // True while the descriptor is the terminal that the session has taken over.
  void HoldWhileTerminalInUse(bool hold) { hold_ = hold; }
  bool Write(std::span<const std::uint8_t> bytes) override;
  // Writes what was held. Called once the terminal is given back.
  void Release();

 private:
  bool WriteAll(const std::string& text);

  int descriptor_;
  bool hold_ = false;
  bool carriage_return_ = false;  // the last byte was a CR that may begin a CR LF
  std::string held_;
};

}  // namespace pc
