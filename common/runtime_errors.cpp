#include "common/runtime_errors.h"

#include <array>

namespace talv {
namespace {

struct RuntimeError {
  std::uint16_t number;
  pc::ByteView message;
};

constexpr std::array<RuntimeError, 32> kMessages = {{
    {7, "Out of memory"},           {15, "String too long"},         {25, "Device fault"},
    {27, "Out of paper"},           {52, "Bad file name or number"}, {53, "File not found"},
    {57, "Device I/O error"},       {58, "File already exists"},     {61, "Disk full"},
    {62, "Input past end of file"}, {64, "Bad file name"},           {67, "Too many files"},
    {68, "Device unavailable"},     {70, "Permission denied"},       {71, "Disk not ready"},
    {72, "Disk-media error"},       {73, "Disk write fault"},        {74, "Rename across disks"},
    {75, "Path/File access error"}, {76, "Path not found"},          {77, "Invalid drive"},
    {78, "Too many open files"},    {80, "Bad request length"},      {81, "Seek error"},
    {82, "Unknown media type"},     {83, "Empty read buffer"},       {84, "Printer not ready"},
    {85, "Lock violation"},         {86, "Sharing violation"},       {87, "Share error"},
    {88, "Bad program file"},       {127, "Internal error"},
}};

}  // namespace

pc::ByteView RuntimeErrorMessage(std::uint16_t error_number) {
  for (const RuntimeError& entry : kMessages) {
    if (entry.number == error_number) return entry.message;
  }
  return "Internal error";
}

}  // namespace talv
