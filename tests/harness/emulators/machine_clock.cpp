/*
 * Turns the tick counts that a machine shows or prints into numbers, and the gaps between them
 * into seconds, allowing for the wrap of either count.
 */
#include "tests/harness/emulators/machine_clock.h"

#include <regex>

namespace harness {

std::optional<std::uint16_t> PulseTicks(const TextScreen& screen) {
  const std::string digits = screen.Text(TextScreen::kRows - 1, TextScreen::kColumns - 4, 4);
  if (digits.find_first_not_of("0123456789ABCDEF") != std::string::npos) return std::nullopt;
  return static_cast<std::uint16_t>(std::stoul(digits, nullptr, 16));
}

double PulseSeconds(std::uint16_t earlier, std::uint16_t later) {
  // The cast undoes the promotion to int, so 0xFFF0 to 0x0010 is 32 ticks, not a negative number.
  return static_cast<std::uint16_t>(later - earlier) * pc::kTickSeconds;
}

std::vector<std::uint32_t> ClockReadings(const std::string& console) {
  static const std::regex reading(R"(>CLOCK(?:86)?\r\n([0-9A-F]{8}))");
  std::vector<std::uint32_t> readings;
  for (auto it = std::sregex_iterator(console.begin(), console.end(), reading);
       it != std::sregex_iterator(); ++it) {
    readings.push_back(static_cast<std::uint32_t>(std::stoul((*it)[1].str(), nullptr, 16)));
  }
  return readings;
}

double ClockSeconds(std::uint32_t earlier, std::uint32_t later) {
  // The day added first keeps the difference from falling below zero: from 10 ticks before
  // midnight to 5 after it gives 15.
  return static_cast<double>((later + pc::kTicksPerDay - earlier) % pc::kTicksPerDay) *
         pc::kTickSeconds;
}

}  // namespace harness
