/*
 * Drives a DOSBox process from a Google Test: the constructor lays out a temporary drive, writes
 * the configuration, starts Xvfb and DOSBox and returns once the DOSBox window holds the focus.
 * Keys then go in through short xdotool processes, while screenshots and files are picked up from
 * host directories. Finish serves both the destructor and a constructor that fails part way, so it
 * copes with members that were never set.
 */
#include "tests/harness/emulators/dosbox_run.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/harness/emulators/referee_crash.h"
#include "tests/harness/process/run_directory.h"
#include "tests/harness/process/xvfb_server.h"

namespace harness {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Start spends this limit twice, once on Xvfb and once on the window, so a start can take about 20
// seconds before it throws.
constexpr auto kStartLimit = std::chrono::seconds(10);

std::string Configuration(const DosboxOptions& options, const fs::path& drive,
                          const fs::path& captures) {
  std::ostringstream conf;
  conf << "[sdl]\nfullscreen=false\noutput=surface\nautolock=false\nusescancodes=false\n"
          "waitonerror=false\npriority=normal,normal\n"
       << "[dosbox]\nmachine=" << options.machine << "\ncaptures=" << captures.string()
       << "\nmemsize=16\n"
       << "[render]\nframeskip=0\naspect=false\nscaler=none\n"
       << "[cpu]\ncore=normal\ncputype=auto\ncycles=fixed " << options.cycles << "\n"
       << "[mixer]\nnosound=true\n[speaker]\npcspeaker=false\ntandy=off\ndisney=false\n"
       << "[sblaster]\nsbtype=none\n[gus]\ngus=false\n[midi]\nmpu401=none\nmididevice=none\n"
       << "[serial]\nserial1=disabled\nserial2=disabled\nserial3=disabled\nserial4=disabled\n"
       << "[dos]\nkeyboardlayout=none\n"
       << "[autoexec]\nmount c \"" << drive.string() << "\"\nc:\n";
  // The errorlevel call must come directly after its command, before another program sets a new
  // errorlevel. The first command is followed by CALL ERRLVL.BAT EL0.TXT, the second by the same
  // with EL1.TXT.
  for (std::size_t i = 0; i < options.commands.size(); ++i) {
    conf << options.commands[i] << "\n" << ErrorLevelCommand(i) << "\n";
  }
  conf << "exit\n";
  return conf.str();
}

std::set<fs::path> Pngs(const fs::path& dir) {
  std::set<fs::path> result;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".png") result.insert(entry.path());
  }
  return result;
}

std::string Trim(std::string text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

}  // namespace

DosboxRun::DosboxRun(DosboxOptions options) : options_(std::move(options)) {
  root_ = NewRunDirectory("dosbox");
  try {
    Start();
  } catch (...) {
    // No destructor runs for a run that never started: end and clean up here.
    Finish();
    throw;
  }
}

DosboxRun::~DosboxRun() {
  Finish();
}

void DosboxRun::Start() {
  drive_ = root_ / "c";
  captures_ = root_ / "captures";
  fs::create_directories(captures_);
  fs::create_directories(root_ / "home");
  LayOutDrive(drive_, options_.programs, options_.files);
  // The modes change only after LayOutDrive has written the files, since an ordinary user could
  // not open a read-only file for writing.
  for (const auto& name : options_.read_only) {
    fs::permissions(drive_ / name,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  std::ofstream(root_ / "dosbox.conf") << Configuration(options_, drive_, captures_);

  // Xvfb comes first because its display name, kept in display_, goes into the environment of
  // DOSBox and of every xdotool call.
  StartXvfb();
  auto environment = XEnvironment();
  environment["SDL_AUDIODRIVER"] = "dummy";
  environment["HOME"] = (root_ / "home").string();
  std::vector<std::string> command = {"dosbox", "-conf", (root_ / "dosbox.conf").string()};
  // Root may write any file whatever its mode: DOSBox goes without that privilege.
  if (geteuid() == 0) {
    command.insert(command.begin(), {"setpriv", "--bounding-set=-dac_override", "--"});
  }
  dosbox_.emplace(ChildOptions{command, environment, root_ / "dosbox.log"});
  FindWindow();
}

void DosboxRun::Finish() {
  // DOSBox is a client of the Xvfb display, so it is stopped while that display still exists.
  if (dosbox_) dosbox_->Stop();
  if (xvfb_) xvfb_->Stop();
  if (::testing::Test::HasFailure()) {
    NoteRefereeCrash(root_ / "dosbox.log");
    KeepForFailure();
  }
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void DosboxRun::StartXvfb() {
  display_ = harness::StartXvfb(xvfb_, "800x600x24", {}, root_ / "xvfb.log", kStartLimit);
}

std::map<std::string, std::string> DosboxRun::XEnvironment() const {
  return {{"DISPLAY", display_}};
}

void DosboxRun::FindWindow() {
  const auto deadline = Clock::now() + kStartLimit;
  while (Clock::now() < deadline) {
    if (!dosbox_->Running()) throw std::runtime_error("DOSBox ended at its start");
    const auto found = RunTool({"xdotool", "search", "--name", "^DOSBox"}, XEnvironment());
    if (found && !Trim(*found).empty()) {
      // xdotool prints one window id a line, and the first is taken. Without a line break find
      // gives npos and substr takes the whole text.
      window_ = Trim(found->substr(0, found->find('\n')));
      // No window manager gives the focus, and xdotool's keys go to the focused window; the
      // focus only takes once the window is mapped.
      RunTool({"xdotool", "windowfocus", window_}, XEnvironment());
      const auto focused = RunTool({"xdotool", "getwindowfocus"}, XEnvironment());
      if (focused && Trim(*focused) == window_) return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  throw std::runtime_error("no DOSBox window appeared");
}

void DosboxRun::PressKey(const std::string& name) {
  if (!RunTool({"xdotool", "key", "--delay", "30", name}, XEnvironment())) {
    ADD_FAILURE() << "xdotool could not press " << name;
  }
}

void DosboxRun::TypeText(const std::string& text, Milliseconds gap) {
  for (char c : text) {
    // One xdotool process per character lets the sleep below set the pause between keys; the real
    // gap is longer by the time that process takes.
    const std::string one(1, c);
    if (!RunTool({"xdotool", "type", "--delay", "0", one}, XEnvironment())) {
      ADD_FAILURE() << "xdotool could not type " << one;
    }
    std::this_thread::sleep_for(gap);
  }
}

std::optional<RgbImage> DosboxRun::Screenshot(Milliseconds limit) {
  // The names present before the key press are remembered, so that only a file that appears
  // afterwards counts as this screenshot. If the limit passes first, the result is empty.
  const auto before = Pngs(captures_);
  PressKey("ctrl+F5");
  const auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    for (const auto& png : Pngs(captures_)) {
      if (before.contains(png)) continue;
      // DOSBox may still be writing it: a complete file decodes.
      if (auto image = ReadPng(png)) {
        ++screenshots_;
        return image;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::nullopt;
}

bool DosboxRun::WaitForEnd(Milliseconds limit) {
  return dosbox_->WaitForExit(limit).has_value();
}

bool DosboxRun::Running() {
  return dosbox_->Running();
}

std::optional<std::string> DosboxRun::DriveFile(const std::string& name) const {
  // Drive C: is a mounted host directory, so this also works while DOSBox runs, and may then see a
  // file that is half written.
  std::ifstream in(drive_ / name, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void DosboxRun::KeepForFailure() const {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name =
      test == nullptr ? "unknown" : std::string(test->test_suite_name()) + "." + test->name();
  const fs::path keep = fs::path(TALV_DOSBOX_FAILURES) / name;
  // The file calls below report into this code instead of throwing, because an exception that left
  // the destructor would end the process. A log that was never created is simply left out.
  std::error_code error;
  fs::remove_all(keep, error);
  fs::create_directories(keep, error);
  if (!captures_.empty()) fs::copy(captures_, keep, fs::copy_options::recursive, error);
  for (const char* file : {"dosbox.conf", "dosbox.log", "xvfb.log"}) {
    fs::copy_file(root_ / file, keep / file, error);
  }
  std::cerr << "DOSBox run of the failed test kept in " << keep.string() << "\n";
}

}  // namespace harness
