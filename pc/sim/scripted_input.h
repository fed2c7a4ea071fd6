// Standard input that a test gives the simulated PC: the bytes of a file or a pipe, read
// once from the start to the end.
#pragma once

#include <string>

#include "pc/host/standard_input.h"

namespace pc {

class ScriptedInput final : public StandardInput {
 public:
  explicit ScriptedInput(std::string content) : content_(std::move(content)) {}

  bool redirected() const override { return true; }
  std::size_t Read(std::span<std::uint8_t> into) override;

 private:
  std::string content_;
  std::size_t position_ = 0;
};

}  // namespace pc
