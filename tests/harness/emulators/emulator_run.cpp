#include "tests/harness/emulators/emulator_run.h"

#include <algorithm>
#include <fstream>
#include <thread>

namespace harness {
namespace {

using Clock = std::chrono::steady_clock;
constexpr char kErrorLevelBatch[] = "ERRLVL.BAT";

// An autoexec holds at most 4 KB, so the 256 errorlevel lines live in a batch on C:. A
// redirection on an IF line is opened even when the condition fails, so each line appends (>>):
// only the one true line writes.
std::string ErrorLevelBatch() {
  std::string batch = "@ECHO OFF\r\n";
  for (int n = 0; n < 255; ++n) {
    batch += "IF ERRORLEVEL " + std::to_string(n) + " IF NOT ERRORLEVEL " + std::to_string(n + 1) +
             " ECHO " + std::to_string(n) + ">>%1\r\n";
  }
  batch += "IF ERRORLEVEL 255 ECHO 255>>%1\r\n";
  return batch;
}

}  // namespace

std::optional<RgbImage> EmulatorRun::WaitForScreen(
    const std::function<bool(const RgbImage&)>& wanted, Milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline && Running()) {
    const auto left = std::chrono::duration_cast<Milliseconds>(deadline - Clock::now());
    auto shot = Screenshot(std::clamp(left, Milliseconds(1), Milliseconds(1000)));
    if (shot && wanted(*shot)) return shot;
    std::this_thread::sleep_for(ScreenshotPause());
  }
  return std::nullopt;
}

std::optional<int> EmulatorRun::ErrorLevel(std::size_t command) const {
  const auto text = DriveFile("EL" + std::to_string(command) + ".TXT");
  if (!text) return std::nullopt;
  const auto digits = text->find_first_of("0123456789");
  if (digits == std::string::npos) return std::nullopt;
  return std::stoi(text->substr(digits));
}

void LayOutDrive(const std::filesystem::path& drive,
                 const std::vector<std::filesystem::path>& programs,
                 const std::map<std::string, std::string>& files) {
  std::filesystem::create_directories(drive);
  for (const auto& program : programs) {
    std::filesystem::copy_file(program, drive / program.filename());
  }
  for (const auto& [name, bytes] : files) std::ofstream(drive / name, std::ios::binary) << bytes;
  std::ofstream(drive / kErrorLevelBatch, std::ios::binary) << ErrorLevelBatch();
}

std::string ErrorLevelCommand(std::size_t command) {
  return std::string("CALL ") + kErrorLevelBatch + " EL" + std::to_string(command) + ".TXT";
}

}  // namespace harness
