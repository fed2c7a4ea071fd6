// Standard output or error of the simulated PC: what a program wrote, for the test to read.
#pragma once

#include <string>

#include "pc/emulated/standard_output.h"

namespace pc {

class CapturedOutput final : public StandardOutput {
 public:
  bool Write(std::span<const std::uint8_t> bytes) override {
    text_.append(bytes.begin(), bytes.end());
    return true;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace pc
