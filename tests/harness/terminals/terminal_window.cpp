/*
 * Runs a command in a terminal emulator on an X server of its own and observes it from outside,
 * through xwininfo, xdotool and xwd. Start() writes a wrapper script, brings up the server, then
 * the emulator, and waits for a window of settled size; the later calls need the display, window
 * ids and grid that this leaves behind. The script reports back through files in the run
 * directory, which hold the shell's pid and the command's exit code. Finish() takes everything
 * down, both for the destructor and for a constructor that fails.
 */
#include "tests/harness/terminals/terminal_window.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/harness/process/run_directory.h"
#include "tests/harness/process/xvfb_server.h"
#include "tools/png_file.h"

namespace harness {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Xvfb and the window each get this much, so a start can take about twice as long before it fails.
constexpr auto kStartLimit = std::chrono::seconds(20);
constexpr std::size_t kShotsKept = 4;  // of each label, the last ones

std::string Trim(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// Makes one word for sh. Within single quotes only the quote itself is special, so it closes the
// string, adds an escaped quote and opens the string again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The class that FindWindow() searches for, and the first part of the directory name in
// KeepForFailure().
std::string WindowClass(Emulator emulator) {
  switch (emulator) {
    case Emulator::kXtermVt340:
      return "xterm";
    case Emulator::kMlterm:
      return "mlterm";
    case Emulator::kKitty:
      return "kitty";
  }
  return "";
}

struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The window's children as xwininfo lists them: "0x600010 (has no name): ()  1000x570+0+0 ...".
std::vector<std::pair<std::string, WindowSize>> Children(
    const std::string& window, const std::map<std::string, std::string>& x) {
  std::vector<std::pair<std::string, WindowSize>> children;
  const auto listing = RunTool({"xwininfo", "-children", "-id", window}, x);
  if (!listing) return children;
  // The id must come first after the leading blanks, which passes over the lines for the root and
  // the parent. The example above gives 0x600010, 1000 and 570; the offsets are matched but not
  // kept, and may be negative.
  static const std::regex kChild(R"(^\s+(0x[0-9a-f]+) .*\s(\d+)x(\d+)\+-?\d+\+-?\d+\s)");
  std::istringstream lines(*listing);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (std::regex_search(line, match, kChild)) {
      children.push_back({match[1], {std::stoi(match[2]), std::stoi(match[3])}});
    }
  }
  return children;
}

// Gives nothing when the tool fails or either number is absent, so callers that poll simply try
// again.
std::optional<WindowSize> SizeOf(const std::string& window,
                                 const std::map<std::string, std::string>& x) {
  const auto info = RunTool({"xwininfo", "-id", window}, x);
  if (!info) return std::nullopt;
  static const std::regex kWidth(R"(Width: (\d+))"), kHeight(R"(Height: (\d+))");
  std::smatch width, height;
  if (!std::regex_search(*info, width, kWidth) || !std::regex_search(*info, height, kHeight)) {
    return std::nullopt;
  }
  return WindowSize{std::stoi(width[1]), std::stoi(height[1])};
}

}  // namespace

std::string EmulatorName(Emulator emulator) {
  switch (emulator) {
    case Emulator::kXtermVt340:
      return "xterm as a VT340";
    case Emulator::kMlterm:
      return "mlterm";
    case Emulator::kKitty:
      return "kitty";
  }
  return "";
}

TerminalWindow::TerminalWindow(TerminalOptions options) : options_(std::move(options)) {
  root_ = NewRunDirectory("terminal");
  // No destructor runs for an object whose constructor throws, so the command's processes and the
  // run directory have to be cleared away here.
  try {
    Start();
  } catch (...) {
    Finish();
    throw;
  }
}

TerminalWindow::~TerminalWindow() {
  Finish();
}

void TerminalWindow::Start() {
  fs::create_directories(root_ / "home" / ".mlterm");
  fs::create_directories(root_ / "runtime");
  // XDG_RUNTIME_DIR has to belong to its user alone, so the mode is set to 0700 whatever the umask
  // left.
  fs::permissions(root_ / "runtime", fs::perms::owner_all);
  // mlterm takes its anti-aliased fonts from a file of its own.
  std::ofstream(root_ / "home" / ".mlterm" / "aafont")
      << "DEFAULT = DejaVu Sans Mono\nISO10646_UCS4_1 = DejaVu Sans Mono\n";
  std::ofstream script(root_ / "run.sh");
  // The shell leads the terminal's session, and what it runs stays in its process group.
  script << "echo $$ > " << Quoted((root_ / "shell-pid").string()) << "\n"
         << "cd " << Quoted(options_.directory.string()) << " || exit 1\n"
         << "unset TALV_GRAPHICS TALV_ADAPTER COLUMNS LINES\n";
  // Exported after the unset, so a test that sets one of those variables itself still gets its
  // value.
  for (const auto& [name, value] : options_.environment) {
    script << "export " << name << "=" << Quoted(value) << "\n";
  }
  // After the exit code is written the shell turns into a sleep, which keeps the window open for
  // screenshots. The exec keeps the recorded pid valid, so Finish() can still end the group by it.
  script << options_.command << "\necho $? > " << Quoted((root_ / "exit-code").string())
         << "\nexec sleep 3600\n";
  // Flushes the script to disk before the terminal starts a shell on it.
  script.close();

  StartXvfb();
  std::map<std::string, std::string> environment = {
      {"DISPLAY", display_},
      {"HOME", (root_ / "home").string()},
      {"XDG_CONFIG_HOME", (root_ / "home" / ".config").string()},
      {"XDG_CACHE_HOME", (root_ / "home" / ".cache").string()},
      {"XDG_RUNTIME_DIR", (root_ / "runtime").string()},
      // kitty draws with OpenGL; Xvfb has only Mesa's software renderer.
      {"LIBGL_ALWAYS_SOFTWARE", "1"},
      // The programs write UTF-8 whatever the locale, and xterm reads its input as the locale
      // says: in the C locale of a bare root (no LANG, or one whose locale is not installed) the
      // bytes of a box drawing character are Latin-1 letters and C1 controls, which swallow the
      // colours that follow. C.UTF-8 is in every glibc.
      {"LC_ALL", "C.UTF-8"},
  };
  terminal_.emplace(ChildOptions{TerminalCommand(), environment, root_ / "terminal.log"});
  FindWindow();
}

std::vector<std::string> TerminalWindow::TerminalCommand() const {
  const std::string cells = std::to_string(options_.columns) + "x" + std::to_string(options_.rows);
  const std::string script = (root_ / "run.sh").string();
  // Each emulator is told to leave out its border or padding, so that FindWindow() can get the
  // cell size by dividing the window by columns and rows.
  switch (options_.emulator) {
    case Emulator::kXtermVt340:
      return {"xterm",
              "-ti",
              "vt340",
              "-xrm",
              "XTerm*decTerminalID: vt340",
              "-xrm",
              "XTerm*numColorRegisters: 256",
              "-xrm",
              "XTerm*allowWindowOps: true",
              "-fa",
              "DejaVu Sans Mono",
              "-fs",
              std::to_string(options_.font_points),
              "-b",
              "0",
              "-geometry",
              cells + "+0+0",
              "-e",
              "sh",
              script};
    // The default 11 points give 11 * 96 / 72 = 14.67, rounded to 15 pixels.
    case Emulator::kMlterm:
      // mlterm's font size is in pixels: the points at 96 dots an inch.
      return {
          "mlterm", "--border=0",
          "-O",     "none",
          "-g",     cells + "+0+0",
          "-w",     std::to_string(static_cast<int>(std::lround(options_.font_points * 96 / 72.0))),
          "-y",     "mlterm",
          "-e",     "sh",
          script};
    case Emulator::kKitty:
      return {"kitty",
              "--config",
              "NONE",
              "-o",
              "font_family=DejaVu Sans Mono",
              "-o",
              "font_size=" + std::to_string(options_.font_points),
              "-o",
              "remember_window_size=no",
              "-o",
              "initial_window_width=" + std::to_string(options_.columns) + "c",
              "-o",
              "initial_window_height=" + std::to_string(options_.rows) + "c",
              "-o",
              "window_padding_width=0",
              "-o",
              "placement_strategy=top-left",
              "-o",
              "linux_display_server=x11",
              "sh",
              script};
  }
  return {};
}

void TerminalWindow::Finish() {
  // The programs first: one whose terminal has gone need not end by itself.
  pid_t shell = 0;
  // The negative pid addresses the shell's whole process group. The test for more than 1 matters:
  // kill(-1) would signal every process we may signal, and kill(0) our own group.
  if (std::ifstream(root_ / "shell-pid") >> shell && shell > 1) kill(-shell, SIGKILL);
  if (terminal_) terminal_->Stop();
  if (xvfb_) xvfb_->Stop();
  // Has to come before the directory is removed, since it copies from there, and after both
  // processes have stopped, so that the logs no longer grow.
  if (::testing::Test::HasFailure()) KeepForFailure();
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void TerminalWindow::StartXvfb() {
  // The qualified name is needed: a plain StartXvfb would find this member instead of the free
  // function. The 96 dots an inch agree with the conversion of points to pixels for mlterm.
  display_ =
      harness::StartXvfb(xvfb_, "2560x1600x24", {"-dpi", "96"}, root_ / "xvfb.log", kStartLimit);
}

// Polls until the emulator's window exists and has stopped changing size, then sets `toplevel_`,
// `window_` and `grid_` together. It throws with the terminal's log when the emulator ends early
// or the limit passes.
void TerminalWindow::FindWindow() {
  const std::map<std::string, std::string> x = {{"DISPLAY", display_}};
  const auto deadline = Clock::now() + kStartLimit;
  std::optional<WindowSize> last;
  while (Clock::now() < deadline) {
    if (!terminal_->Running()) {
      throw std::runtime_error(EmulatorName(options_.emulator) + " ended at its start:\n" + Log());
    }
    std::string pattern = "^";
    pattern += WindowClass(options_.emulator);
    pattern += "$";
    const auto found = RunTool({"xdotool", "search", "--onlyvisible", "--class", pattern}, x);
    if (found && !Trim(*found).empty()) {
      // The terminal's drawing area: the window, or a child of it that covers it (xterm's
      // VT100 widget sits inside a shell window).
      std::string window = Trim(found->substr(0, found->find('\n')));
      toplevel_ = window;
      const auto size = SizeOf(window, x);
      for (const auto& [child, child_size] : Children(window, x)) {
        // Nine tenths of the width is enough: in a window 900 wide a child of 810 is taken, while
        // a narrow one such as a scroll bar is not. If several qualify, the last one listed wins.
        if (size && child_size.width * 10 >= size->width * 9) window = child;
      }
      const auto now = SizeOf(window, x);
      // Settled: the same size twice, with cells of at least 5 by 8 pixels.
      if (now && last && *now == *last && now->width >= 5 * options_.columns &&
          now->height >= 8 * options_.rows) {
        window_ = window;
        // Integer division drops pixels beyond the cells: a window 901 wide with 100 columns has
        // cells 9 wide.
        grid_ = CellGrid{options_.columns, options_.rows, now->width / options_.columns,
                         now->height / options_.rows};
        return;
      }
      // Compared in the next round, at least 100 ms later. A failed size query is stored as
      // nothing, so two good readings in a row are needed.
      last = now;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  throw std::runtime_error("no " + EmulatorName(options_.emulator) + " window appeared:\n" + Log());
}

// Resizes the toplevel window but judges success by the drawing window, since the first may hold
// more than cells. On failure the grid keeps its old columns and rows, even if the window has
// changed.
bool TerminalWindow::Resize(int columns, int rows) {
  const std::map<std::string, std::string> x = {{"DISPLAY", display_}};
  const auto outer = SizeOf(toplevel_, x), inner = SizeOf(window_, x);
  if (!outer || !inner) return false;
  // What the toplevel has beyond the cells (kitty's window is a pixel larger than its cells).
  const int extra_width = outer->width - grid_.columns * grid_.cell_width;
  const int extra_height = outer->height - grid_.rows * grid_.cell_height;
  const WindowSize want{columns * grid_.cell_width, rows * grid_.cell_height};
  if (!RunTool({"xdotool", "windowsize", toplevel_, std::to_string(want.width + extra_width),
                std::to_string(want.height + extra_height)},
               x)) {
    return false;
  }
  // The tool's success means only that the size was requested; the terminal follows in its own
  // time, so the result is polled.
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (Clock::now() < deadline) {
    const auto now = SizeOf(window_, x);
    // The division accepts leftover pixels smaller than a cell.
    if (now && now->width / grid_.cell_width == columns &&
        now->height / grid_.cell_height == rows) {
      grid_.columns = columns;
      grid_.rows = rows;
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

std::optional<RgbImage> TerminalWindow::Screenshot(const std::string& label) {
  const auto dump = RunTool({"xwd", "-silent", "-id", window_}, {{"DISPLAY", display_}},
                            std::chrono::seconds(10));
  if (!dump) return std::nullopt;
  auto image = ReadXwd(*dump);
  if (!image) return std::nullopt;
  shots_.emplace_back(label, *image);
  // Only the last few of a label are kept.
  std::size_t same = 0;
  // Counts from the newest back, and the fifth of this label is the one to drop. Each call adds
  // one shot, so dropping one is enough. For a reverse iterator, std::next(it).base() is the
  // forward iterator to the same element; the loop must end there, as the erase invalidates `it`.
  for (auto it = shots_.rbegin(); it != shots_.rend(); ++it) {
    if (it->first == label && ++same > kShotsKept) {
      shots_.erase(std::next(it).base());
      break;
    }
  }
  return image;
}

std::optional<RgbImage> TerminalWindow::WaitFor(const std::string& label,
                                                const std::function<bool(const RgbImage&)>& wanted,
                                                Milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  std::optional<RgbImage> last;
  // The time is checked between shots, so a slow xwd can run past the limit, and a limit of zero
  // takes no shot at all.
  while (Clock::now() < deadline) {
    if (auto shot = Screenshot(label)) {
      last = std::move(shot);
      if (wanted(*last)) return last;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  // The last shot did not satisfy `wanted`, so a caller has to check the image and not just that
  // there is one.
  return last;
}

std::optional<int> TerminalWindow::ExitCode() const {
  std::ifstream file(root_ / "exit-code");
  int code = 0;
  // The shell creates the file before echo writes to it; an empty file fails to parse and counts
  // as not yet ended.
  if (file >> code) return code;
  return std::nullopt;
}

std::string TerminalWindow::Log() const {
  std::ifstream in(root_ / "terminal.log");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void TerminalWindow::KeepForFailure() const {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name =
      test == nullptr ? "unknown" : std::string(test->test_suite_name()) + "." + test->name();
  // Names of parameterized tests contain slashes, which would otherwise make nested directories.
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  // With the default options for xterm the last part is "xterm-100x30-11pt", so runs of one test
  // with different settings do not overwrite each other. What an earlier run left under the same
  // name is deleted.
  const fs::path keep =
      fs::path(TALV_TERMINAL_FAILURES) / name /
      (WindowClass(options_.emulator) + "-" + std::to_string(options_.columns) + "x" +
       std::to_string(options_.rows) + "-" + std::to_string(options_.font_points) + "pt");
  std::error_code error;
  fs::remove_all(keep, error);
  fs::create_directories(keep, error);
  // Numbered across all labels, so that the files 000-, 001- and so on sort in the order the shots
  // were taken.
  int n = 0;
  for (const auto& [label, image] : shots_) {
    char prefix[16];
    std::snprintf(prefix, sizeof(prefix), "%03d-", n++);
    tools::WritePng((keep / (prefix + label + ".png")).string(), image.width, image.height,
                    image.rgb);
  }
  // A file that cannot be copied is passed over: exit-code, for one, does not exist while the
  // command is still running.
  for (const char* file : {"terminal.log", "xvfb.log", "run.sh", "exit-code"}) {
    fs::copy_file(root_ / file, keep / file, error);
  }
  std::cerr << "The terminal run of the failed test kept in " << keep.string() << "\n";
}

}  // namespace harness
