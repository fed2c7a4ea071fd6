/*
 * Converts a program's output to host text and either writes it at once or keeps it until Release.
 * The carriage return state outlives a call, so a CR LF split between two writes still becomes one
 * LF.
 */
#include "pc/term/process/descriptor_output.h"

#include <unistd.h>

#include <cerrno>

#include "pc/emulated/cp437.h"

namespace pc {

bool DescriptorOutput::Write(std::span<const std::uint8_t> bytes) {
  std::string text;
  for (std::uint8_t byte : bytes) {
    // The CR held back turns out to stand alone, so it goes out before this byte: CR CR LF becomes
    // CR LF.
    if (carriage_return_ && byte != '\n') text.push_back('\r');
    carriage_return_ = byte == '\r';
    if (carriage_return_) continue;
    if (byte < 0x80) {
      text.push_back(static_cast<char>(byte));
    } else {
      text += Utf8(Cp437ToUnicode(byte));
    }
  }
  if (hold_) {
    held_ += text;
    return true;
  }
  return WriteAll(text);
}

void DescriptorOutput::Release() {
  hold_ = false;
  // No later byte will settle a CR still pending, so it is written as it is.
  if (carriage_return_) held_.push_back('\r');
  carriage_return_ = false;
  if (held_.empty()) return;
  WriteAll(held_);
  held_.clear();
}

bool DescriptorOutput::WriteAll(const std::string& text) {
  const char* bytes = text.data();
  std::size_t count = text.size();
  while (count > 0) {
    const ssize_t put = write(descriptor_, bytes, count);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += put;
    count -= static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace pc
