// Standard input that a test gives the simulated PC: the bytes of a file or a pipe, read
// once from the start to the end.
#pragma once

#include <string>

#include "pc/emulated/standard_input.h"

namespace pc {

class ScriptedInput final : public StandardInput {
 public:
  // An endless input repeats its content for ever, as /dev/zero or `yes` does.
  explicit ScriptedInput(std::string content, bool endless = false)
      : content_(std::move(content)), endless_(endless && !content_.empty()) {}

  bool redirected() const override { return true; }
  std::size_t Read(std::span<std::uint8_t> into) override;
  std::uint64_t BytesRead() const { return bytes_read_; }

 private:
  std::string content_;
  bool endless_;
  std::size_t position_ = 0;
  std::uint64_t bytes_read_ = 0;
};

}  // namespace pc
