#include "common/error_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/runtime_errors.h"

namespace talv {
namespace {

TEST(ErrorTables, EveryDosErrorCodeHasItsErrorNumber) {
  const std::vector<std::pair<std::uint16_t, std::uint16_t>> table = {
      {1, 127},  {2, 53},   {3, 76},   {4, 78},    {5, 75},       {6, 52},   {7, 127}, {8, 127},
      {9, 127},  {10, 127}, {11, 127}, {12, 127},  {13, 127},     {14, 127}, {15, 77}, {16, 75},
      {17, 74},  {18, 53},  {19, 70},  {20, 58},   {21, 61},      {22, 67},  {23, 62}, {24, 80},
      {25, 81},  {26, 82},  {27, 83},  {28, 84},   {29, 73},      {30, 85},  {31, 86}, {32, 87},
      {33, 127}, {34, 127}, {83, 127}, {255, 127}, {0xFFFF, 127}, {0, 127},
  };
  for (const auto& [code, number] : table) {
    EXPECT_EQ(ErrorNumberForDosCode(code), number) << "DOS error code " << code;
  }
}

TEST(ErrorTables, EveryCriticalErrorCodeHasItsErrorNumber) {
  const std::vector<std::pair<std::uint8_t, std::uint16_t>> table = {
      {0, 70},  {1, 68},   {2, 71},   {3, 57},     {4, 57},     {5, 57},
      {6, 57},  {7, 72},   {8, 57},   {9, 27},     {10, 25},    {11, 57},
      {12, 57}, {13, 127}, {14, 127}, {0x7F, 127}, {0xFF, 127},
  };
  for (const auto& [code, number] : table) {
    EXPECT_EQ(ErrorNumberForCriticalCode(code), number) << "critical-error code " << int{code};
  }
}

// A fatal error report must name the failure: no number that the tables can produce may fall
// through to the catch-all text.
TEST(RuntimeErrors, EveryNumberTheTablesProduceHasItsOwnText) {
  std::vector<std::uint16_t> numbers;
  for (std::uint16_t code = 0; code <= 40; ++code) numbers.push_back(ErrorNumberForDosCode(code));
  for (int code = 0; code <= 255; ++code) {
    numbers.push_back(ErrorNumberForCriticalCode(static_cast<std::uint8_t>(code)));
  }
  for (std::uint16_t number : numbers) {
    if (number == 127) continue;
    EXPECT_NE(rt::RuntimeErrorMessage(number), rt::RuntimeErrorMessage(127))
        << "error number " << number;
    EXPECT_FALSE(rt::RuntimeErrorMessage(number).empty()) << "error number " << number;
  }
}

}  // namespace
}  // namespace talv
