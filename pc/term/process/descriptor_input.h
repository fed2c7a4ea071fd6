// The terminal PC's standard input: the process's own. When it is not a terminal (a pipe or a
// file that a script gives), handle 0 reads from it, its UTF-8 text turned into code page 437
// as typed keys are; a terminal stays the console, whose keys reach the program through the
// BIOS.
#pragma once

#include <functional>
#include <string>

#include "pc/emulated/standard_input.h"
#include "pc/term/process/utf8_to_cp437.h"

namespace pc {

class DescriptorInput final : public StandardInput {
 public:
  // A read that has to wait first calls `before_wait` (a chance to show the screen), and
  // while it waits it also watches `wake` (readable when a signal has come) and calls
  // `on_wake`, so that a pipe nobody writes to does not make the process deaf to signals. The
  // first input that is not UTF-8 calls `not_utf8`, once: the program reads zero bytes for it.
  DescriptorInput(int descriptor, int wake, std::function<void()> before_wait,
                  std::function<void()> on_wake, std::function<void()> not_utf8);

  bool redirected() const override { return redirected_; }
  std::size_t Read(std::span<std::uint8_t> into) override;

 private:
  // Bytes as the descriptor gives them; 0 at its end.
  std::size_t ReadRaw(std::span<std::uint8_t> into);

  int descriptor_;
  int wake_;
  std::function<void()> before_wait_;
  std::function<void()> on_wake_;
  std::function<void()> not_utf8_;
  bool redirected_;
  Utf8ToCp437 decoder_;
  std::string ready_;  // decoded bytes not yet read
  bool ended_ = false;
  bool not_utf8_told_ = false;
};

}  // namespace pc
