/*
 * Boots a floppy image in a QEMU child process and steers it through the monitor's socket. The
 * constructor lays out the files, builds the image, starts QEMU and connects; after that, keys,
 * resets, diskette changes, memory reads and frames are all monitor commands. Text screens are
 * rebuilt from memory dumps and the latest are logged, so that a failed test can keep them. Finish
 * ends the process before it saves or removes the run's directory, which holds the image, the
 * socket and the log.
 */
#include "tests/harness/emulators/qemu_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/harness/emulators/boot_floppy.h"
#include "tests/harness/emulators/debug_exit.h"
#include "tests/harness/emulators/qemu_keys.h"
#include "tests/harness/images/ppm_image.h"
#include "tests/harness/process/run_directory.h"

namespace harness {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

constexpr Milliseconds kStartLimit(15000);
// QEMU's status when the debug-exit device got QUIT's 0.
constexpr int kPoweredOff = 1;
constexpr std::size_t kKeptTexts = 40;

// Where the BIOS keeps the video mode, the cursor of page 0 and its shape.
constexpr std::uint32_t kBiosVideoMode = 0x449;
constexpr std::uint32_t kBiosCursor = 0x450;
constexpr std::uint32_t kBiosCursorShape = 0x460;
// Bit 5 of the cursor's start line, which is the high byte of the shape word; set, it turns the
// cursor off.
constexpr std::uint16_t kCursorHidden = 0x2000;
constexpr std::uint32_t kColourText = 0xB8000, kMonochromeText = 0xB0000;
constexpr int kMonochromeMode = 7;

// Two commands give the two opening lines, command 0, its errorlevel line, command 1, its
// errorlevel line, then QUIT. Lines given in options.autoexec replace all of this, so power_off
// adds no QUIT to them.
std::vector<std::string> Autoexec(const QemuOptions& options) {
  if (!options.autoexec.empty()) return options.autoexec;
  std::vector<std::string> lines = {"@ECHO OFF", "CD \\TALVERG"};
  for (std::size_t i = 0; i < options.commands.size(); ++i) {
    lines.push_back(options.commands[i]);
    lines.push_back(ErrorLevelCommand(i));
  }
  if (options.power_off) lines.push_back("QUIT");
  return lines;
}

}  // namespace

QemuRun::QemuRun(QemuOptions options) : options_(std::move(options)) {
  root_ = NewRunDirectory("freedos");
  try {
    Start();
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so a QEMU already
    // started and the directory are cleared away here.
    Finish();
    throw;
  }
}

QemuRun::~QemuRun() {
  Finish();
}

void QemuRun::Start() {
  const fs::path drive = root_ / "talverg";
  std::vector<fs::path> programs = options_.programs;
  // Must come before LayOutDrive, which puts the programs on the drive that the image is made
  // from.
  if (options_.power_off) programs.push_back(fs::path(TALV_DOS_DIR) / "QUIT.COM");
  LayOutDrive(drive, programs, options_.files);
  floppy_ = root_ / "floppy.img";
  MakeBootFloppy(floppy_, options_.config, Autoexec(options_), drive);

  const fs::path socket = root_ / "monitor.sock";
  char exit_device[64];
  std::snprintf(exit_device, sizeof(exit_device), "isa-debug-exit,iobase=0x%X,iosize=1",
                kDebugExitPort);
  std::vector<std::string> argv = {"qemu-system-i386",
                                   "-cpu",
                                   "486",
                                   "-m",
                                   "4",
                                   "-vga",
                                   "std",
                                   "-drive",
                                   "file=" + floppy_.string() + ",if=floppy,format=raw",
                                   "-boot",
                                   "a",
                                   "-display",
                                   "none",
                                   "-net",
                                   "none",
                                   "-rtc",
                                   "base=localtime",
                                   "-device",
                                   exit_device,
                                   "-monitor",
                                   "unix:" + socket.string() + ",server,nowait"};
  // With -S QEMU waits for the monitor's "cont", which PowerOn sends.
  if (options_.paused) argv.push_back("-S");
  qemu_.emplace(ChildOptions{.argv = argv, .environment = {}, .output = root_ / "qemu.log"});
  // QEMU creates the socket some time after it starts; Connect keeps trying until then, within
  // kStartLimit.
  if (!monitor_.Connect(socket, kStartLimit)) {
    throw std::runtime_error("QEMU's monitor did not answer (qemu-system-x86 installed?); see " +
                             (root_ / "qemu.log").string());
  }
}

// Asks QEMU to quit, gives it up to three seconds, then calls Stop. KeepForFailure has to run
// before the directory is removed, as it copies from there.
void QemuRun::Finish() {
  if (qemu_ && qemu_->Running()) {
    monitor_.Command("quit", Milliseconds(2000));
    qemu_->WaitForExit(Milliseconds(3000));
    qemu_->Stop();
  }
  if (::testing::Test::HasFailure()) KeepForFailure();
  // The error_code form does not throw on a file system error, which matters because the
  // destructor calls this.
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

std::optional<std::string> QemuRun::Monitor(const std::string& line) {
  return monitor_.Command(line);
}

void QemuRun::PowerOn(const std::string& first_key) {
  // The key is sent while the machine still stands, so it is already waiting when "cont" starts
  // it.
  if (!first_key.empty()) PressKey(first_key);
  if (!Monitor("cont")) ADD_FAILURE() << "QEMU did not start its machine";
}

void QemuRun::PressKey(const std::string& name) {
  const auto key = QemuKey(name);
  if (!key) {
    ADD_FAILURE() << "no QEMU key for " << name;
    return;
  }
  // A key may itself lead the machine to power off and take the monitor with it, so a missing
  // answer is a failure only while QEMU still runs.
  if (!Monitor("sendkey " + *key) && Running()) ADD_FAILURE() << "QEMU did not press " << name;
}

void QemuRun::TypeText(const std::string& text, Milliseconds gap) {
  for (char c : text) {
    const auto key = QemuKeyForCharacter(c);
    if (!key) {
      ADD_FAILURE() << "no QEMU key for the character " << static_cast<int>(c);
      // A character without a key fails the test, but the rest of the text is still typed.
      continue;
    }
    if (!Monitor("sendkey " + *key) && Running()) ADD_FAILURE() << "QEMU did not type " << c;
    std::this_thread::sleep_for(gap);
  }
}

void QemuRun::HoldKey(const std::string& name, Milliseconds duration, Milliseconds interval,
                      const std::function<void(const TextScreen&)>& watch) {
  const auto key = QemuKey(name);
  if (!key) {
    ADD_FAILURE() << "no QEMU key for " << name;
    return;
  }
  const auto end = Clock::now() + duration;
  // The presses follow a timetable counted from the start, so time spent in the monitor or the
  // watch does not add up: 200 ms at an interval of 50 ms is planned for 0, 50, 100 and 150 ms. A
  // late round goes on without sleeping.
  for (auto next = Clock::now(); next < end && Running(); next += interval) {
    Monitor("sendkey " + *key);
    if (watch) {
      if (const auto screen = Text()) watch(*screen);
    }
    std::this_thread::sleep_until(next + interval);
  }
}

void QemuRun::Reset() {
  if (!Monitor("system_reset")) ADD_FAILURE() << "QEMU did not reset its machine";
}

void QemuRun::EjectFloppy() {
  if (!Monitor("eject -f floppy0")) ADD_FAILURE() << "QEMU did not take the diskette out";
}

void QemuRun::InsertFloppy() {
  // The same image goes back in, with its format named so that QEMU need not guess it.
  if (!Monitor("change floppy0 " + floppy_.string() + " raw")) {
    ADD_FAILURE() << "QEMU did not put the diskette back";
  }
}

std::optional<RgbImage> QemuRun::Screenshot(Milliseconds limit) {
  char name[32];
  // The number wraps at 100, so a run keeps at most its last hundred frames: the 101st overwrites
  // frame-0000.ppm.
  std::snprintf(name, sizeof(name), "frame-%04d.ppm", screenshots_++ % 100);
  const fs::path path = root_ / name;
  if (!monitor_.Command("screendump " + path.string(), limit)) return std::nullopt;
  return ReadPpm(path);
}

// Gives exactly count words or none at all, so that callers may index the result after testing
// only for empty.
std::vector<std::uint16_t> QemuRun::Words(std::uint32_t address, int count) {
  char line[48];
  // "xp" reads physical addresses; the format asks for count items in hexadecimal (x) of two bytes
  // each (h).
  std::snprintf(line, sizeof(line), "xp /%dxh 0x%X", count, address);
  const auto answer = Monitor(line);
  std::vector<std::uint16_t> words;
  if (!answer) return words;
  // Lines of "00000000000b8000: 0x0741 0x0720 ...".
  std::istringstream lines(*answer);
  for (std::string text; std::getline(lines, text);) {
    const auto colon = text.find(": ");
    // Lines without an address and a colon are not part of the dump.
    if (colon == std::string::npos) continue;
    std::istringstream values(text.substr(colon + 2));
    for (std::string value; values >> value;) {
      if (value.rfind("0x", 0) == 0) {
        words.push_back(static_cast<std::uint16_t>(std::stoul(value, nullptr, 16)));
      }
    }
  }
  if (words.size() != static_cast<std::size_t>(count)) words.clear();
  return words;
}

std::optional<int> QemuRun::VideoMode() {
  const auto words = Words(kBiosVideoMode, 1);
  if (words.empty()) return std::nullopt;
  // The word also takes in the next byte, the low half of the column count, and bit 7 of the mode
  // only says that the screen was not cleared. In 80-column mode 3 the word is 0x5003, and the
  // mask leaves 3.
  return words[0] & 0x7F;
}

std::optional<TextScreen> QemuRun::Text() {
  const auto mode = VideoMode();
  // Modes 0 to 3 and 7 are the BIOS's text modes; in others the memory at these addresses is not
  // read as characters.
  if (!mode || (*mode > 3 && *mode != kMonochromeMode)) return std::nullopt;
  const auto cells = Words(*mode == kMonochromeMode ? kMonochromeText : kColourText,
                           TextScreen::kColumns * TextScreen::kRows);
  const auto cursor = Words(kBiosCursor, 1);
  const auto shape = Words(kBiosCursorShape, 1);
  if (cells.empty() || cursor.empty() || shape.empty()) return std::nullopt;
  TextScreen screen;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // The low byte is the character and the high byte its attribute: 0x0741 is 'A' in attribute
    // 07h.
    screen.cells[i] =
        Cell{static_cast<std::uint8_t>(cells[i]), static_cast<std::uint8_t>(cells[i] >> 8)};
  }
  // The BIOS keeps the row in the high byte and the column in the low one, so 0x050A is row 5,
  // column 10.
  if ((shape[0] & kCursorHidden) == 0) screen.cursor = std::pair{cursor[0] >> 8, cursor[0] & 0xFF};
  std::string rows = ScreenText(screen);
  // A screen equal to the last one logged is not logged again, so polling an idle machine does not
  // push older screens out.
  if (text_log_.empty() || text_log_.back() != rows) text_log_.push_back(std::move(rows));
  if (text_log_.size() > kKeptTexts) text_log_.erase(text_log_.begin());
  return screen;
}

// Also gives up early when QEMU ends, since no further screen can come. The screens polled through
// Text land in text_log_ even when none is wanted.
std::optional<TextScreen> QemuRun::WaitForText(const std::function<bool(const TextScreen&)>& wanted,
                                               Milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline && Running()) {
    auto screen = Text();
    if (screen && wanted(*screen)) return screen;
    std::this_thread::sleep_for(ScreenshotPause());
  }
  return std::nullopt;
}

bool QemuRun::Running() {
  return qemu_ && qemu_->Running();
}

bool QemuRun::WaitForEnd(Milliseconds limit) {
  if (!qemu_) return false;
  const auto status = qemu_->WaitForExit(limit);
  if (!status) return false;
  // The debug-exit device turns a value v into status 2v + 1, so QUIT's 0 arrives as 1. Another
  // status fails the test, yet the result stays true because the run has ended.
  if (*status != kPoweredOff) {
    ADD_FAILURE() << "QEMU ended with status " << *status << ", not as QUIT ends it; see qemu.log";
  }
  return true;
}

std::optional<std::string> QemuRun::DriveFile(const std::string& name) const {
  // Read from the image file and not through the machine, so it can be asked after QEMU has ended.
  return FloppyFile(floppy_, "TALVERG/" + name);
}

std::string ScreenText(const TextScreen& screen) {
  std::string rows;
  for (int row = 0; row < TextScreen::kRows; ++row) {
    std::string line = screen.Text(row);
    for (char& c : line) {
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '.';
    }
    // On a blank row find_last_not_of gives npos, which plus one is 0, so the whole line goes.
    line.erase(line.find_last_not_of(' ') + 1);
    rows += line + "\n";
  }
  return rows;
}

void QemuRun::KeepForFailure() const {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name =
      test == nullptr ? "unknown" : std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : name) {
    // Parameterized tests have slashes in their names, which would make subdirectories:
    // "Boot/Keys.Works/0" becomes "Boot_Keys.Works_0".
    if (c == '/') c = '_';
  }
  const fs::path keep = fs::path(TALV_FREEDOS_FAILURES) / name;
  std::error_code error;
  // What an earlier failure left under this name goes first, so that old and new files do not mix.
  fs::remove_all(keep, error);
  fs::create_directories(keep, error);
  for (const auto& entry : fs::directory_iterator(root_, error)) {
    // The monitor's socket is not a regular file and cannot be copied.
    if (entry.path().extension() == ".sock") continue;
    fs::copy(entry.path(), keep / entry.path().filename(), fs::copy_options::recursive, error);
  }
  std::ofstream texts(keep / "text-screens.txt");
  for (const std::string& rows : text_log_) texts << rows << std::string(80, '-') << "\n";
  std::cerr << "QEMU run of the failed test kept in " << keep.string() << "\n";
}

}  // namespace harness
