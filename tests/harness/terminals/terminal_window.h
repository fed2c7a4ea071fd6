// One terminal emulator in an Xvfb of its own, running a command in a directory, its window
// read back with xwd. The terminals are those that define the picture protocols: xterm as a
// VT340 (sixels), mlterm (sixels) and kitty (its own graphics, drawn with OpenGL by Mesa's
// software renderer).
//
// Every wait is bounded. The destructor ends the terminal and Xvfb; when the test has failed it
// first keeps the screenshots (as PNG), the terminal's and Xvfb's output and the command's exit
// code in a directory named after the test, and says where.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/harness/images/xwd_image.h"
#include "tests/harness/process/child_process.h"
#include "tests/harness/terminals/cell_grid.h"

namespace harness {

enum class Emulator { kXtermVt340, kMlterm, kKitty };
std::string EmulatorName(Emulator emulator);

struct TerminalOptions {
  Emulator emulator = Emulator::kXtermVt340;
  int columns = 100, rows = 30;
  int font_points = 11;  // DejaVu Sans Mono
  std::filesystem::path directory;
  std::string command;                               // run by sh -c in the directory
  std::map<std::string, std::string> environment{};  // for the command only
};

class TerminalWindow {
 public:
  using Milliseconds = std::chrono::milliseconds;

  explicit TerminalWindow(TerminalOptions options);
  ~TerminalWindow();
  TerminalWindow(const TerminalWindow&) = delete;
  TerminalWindow& operator=(const TerminalWindow&) = delete;

  // The terminal's cells in its window: the window divided by the columns and rows asked for,
  // once it has that size.
  const CellGrid& grid() const { return grid_; }
  // The window made a size in cells, as a user drags it; false when it does not take that size
  // within a few seconds. The grid follows.
  bool Resize(int columns, int rows);
  // The window's pixels; nothing when xwd fails. Each is kept (by label) for a failed test.
  std::optional<RgbImage> Screenshot(const std::string& label);
  // Screenshots until one satisfies the test; the last one taken, or nothing at the limit.
  std::optional<RgbImage> WaitFor(const std::string& label,
                                  const std::function<bool(const RgbImage&)>& wanted,
                                  Milliseconds limit);
  // The command's exit code once it has ended.
  std::optional<int> ExitCode() const;
  std::string Log() const;  // what the terminal wrote, for a failure's message

 private:
  void Start();
  void Finish();
  void StartXvfb();
  void FindWindow();
  std::vector<std::string> TerminalCommand() const;
  void KeepForFailure() const;

  TerminalOptions options_;
  std::filesystem::path root_;
  std::string display_;
  std::string window_;    // where the cells are drawn
  std::string toplevel_;  // what a user resizes: the same window or its parent
  CellGrid grid_;
  std::optional<ChildProcess> xvfb_;
  std::optional<ChildProcess> terminal_;
  std::vector<std::pair<std::string, RgbImage>> shots_;
};

}  // namespace harness
