/*
 * Runs DOSBox-X in a node child process and talks to it over two pipes. Start lays out the drive
 * and configuration and launches the driver; keys, screenshots and file reads during the run then
 * become numbered lines in Request, which waits for the answer with the same number. When the
 * driver has exited, NoteEnd turns a non-zero status into one test failure, and DriveFile reads
 * the host directory instead. Finish serves the destructor and a failed constructor alike, and
 * ends the driver before it closes the pipes.
 */
#include "tests/harness/emulators/dosboxx_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/harness/emulators/glfw_keys.h"
#include "tests/harness/images/png_image.h"
#include "tests/harness/process/run_directory.h"

namespace harness {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The autoexec's last line writes this file; the driver ends the run once it is there.
constexpr char kEndFile[] = "RUNEND.TXT";
// The driver's own limit, past any test's: it never outlives a test process that hangs.
constexpr int kDriverLimitSeconds = 600;
// Screenshots kept for a failed test: the last ones.
constexpr int kKeptScreenshots = 100;

std::string Configuration(const DosboxXOptions& options) {
  std::ostringstream conf;
  conf << "[sdl]\nautolock=false\n"
       << "[dosbox]\nmachine=" << options.machine << "\nmemsize=16\n"
       << "[cpu]\ncore=normal\ncputype=" << options.cputype
       << "\nfpu=" << (options.fpu ? "true" : "false") << "\ncycles=fixed " << options.cycles
       << "\n"
       << "[video]\ncgasnow=" << (options.cga_snow ? "true" : "false") << "\n"
       << "[mixer]\nnosound=true\n[speaker]\npcspeaker=false\ntandy=off\ndisney=false\n"
       << "[sblaster]\nsbtype=none\n[gus]\ngus=false\n[midi]\nmpu401=none\nmididevice=none\n"
       << "[serial]\nserial1=disabled\nserial2=disabled\nserial3=disabled\nserial4=disabled\n"
       << "[dos]\nkeyboardlayout=none\n"
       // The driver's drive is the emulator's working directory.
       << "[autoexec]\nmount c .\nc:\n";
  if (options.break_on) conf << "BREAK ON\n";
  for (std::size_t i = 0; i < options.commands.size(); ++i) {
    conf << options.commands[i] << "\n" << ErrorLevelCommand(i) << "\n";
  }
  conf << "ECHO end>" << kEndFile << "\n";
  return conf.str();
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

fs::path ShotPath(const fs::path& captures, int number) {
  char name[32];
  std::snprintf(name, sizeof(name), "shot-%05d.png", number);
  return captures / name;
}

}  // namespace

DosboxXRun::DosboxXRun(DosboxXOptions options) : options_(std::move(options)) {
  root_ = NewRunDirectory("dosboxx");
  try {
    Start();
  } catch (...) {
    // No destructor runs for a run that never started: end and clean up here.
    Finish();
    throw;
  }
}

DosboxXRun::~DosboxXRun() {
  Finish();
}

void DosboxXRun::Start() {
  drive_ = root_ / "c";
  captures_ = root_ / "captures";
  fs::create_directories(captures_);
  LayOutDrive(drive_, options_.programs, options_.files);
  std::ofstream(root_ / "dosbox.conf", std::ios::binary) << Configuration(options_);

  if (!fs::exists(fs::path(TALV_EMULATORS_DIST) / "emulators.js")) {
    throw std::runtime_error("no npm package emulators in " TALV_EMULATORS_DIST
                             ": scripts/install-deps puts it there");
  }
  // A request to a driver that has gone fails; it must not end the test process.
  std::signal(SIGPIPE, SIG_IGN);
  // The first pipe carries lines to the driver, the second its replies. O_CLOEXEC keeps the ends
  // out of other programs started by exec; a stray copy of a write end would hide the end of file
  // from the reader.
  int requests[2], answers[2];
  if (pipe2(requests, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  if (pipe2(answers, O_CLOEXEC) != 0) {
    close(requests[0]);
    close(requests[1]);
    throw std::runtime_error("pipe failed");
  }
  // The harness's ends go into members before the launch, so that Finish closes them if the launch
  // throws; the handler below closes just the two ends meant for the child.
  requests_fd_ = requests[1];
  answers_fd_ = answers[0];
  try {
    driver_.emplace(
        ChildOptions{.argv = {TALV_NODE, TALV_DOSBOXX_DRIVER, TALV_EMULATORS_DIST, root_.string(),
                              kEndFile, std::to_string(kDriverLimitSeconds)},
                     .environment = {},
                     .output = root_ / "node.log",
                     .pass_fd = answers[1],
                     .input_fd = requests[0]});
  } catch (...) {
    close(requests[0]);
    close(answers[1]);
    throw;
  }
  // The driver has its own copies by now. If the harness kept the write end of answers, the read
  // in Request would never see end of file after the driver died.
  close(requests[0]);
  close(answers[1]);
}

void DosboxXRun::Finish() {
  if (driver_ && driver_->Running()) {
    // The driver is asked to quit and given time to exit by itself; Stop follows for one that has
    // not.
    Request("quit", Milliseconds(5000));
    driver_->WaitForExit(Milliseconds(5000));
    driver_->Stop();
  }
  if (requests_fd_ >= 0) close(requests_fd_);
  if (answers_fd_ >= 0) close(answers_fd_);
  requests_fd_ = answers_fd_ = -1;
  if (::testing::Test::HasFailure()) KeepForFailure();
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

std::optional<std::string> DosboxXRun::Request(const std::string& line, Milliseconds limit) const {
  if (requests_fd_ < 0) return std::nullopt;
  const std::string number = std::to_string(++requests_);
  const std::string sent = number + " " + line + "\n";
  if (write(requests_fd_, sent.data(), sent.size()) != static_cast<ssize_t>(sent.size())) {
    return std::nullopt;
  }
  // For request 3 the answer "3 ok" returns "ok", while a late "2 ok" for a request given up
  // earlier does not match and is cleared.
  const std::string mine = number + " ";
  std::string answer;
  const auto deadline = Clock::now() + limit;
  for (;;) {
    // The time left is worked out anew for each byte, so the limit bounds the whole wait,
    // including answers that are passed over.
    const auto left = std::chrono::duration_cast<Milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return std::nullopt;
    pollfd p{answers_fd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) return std::nullopt;
    char c;
    if (read(answers_fd_, &c, 1) != 1) return std::nullopt;  // the driver has gone
    if (c != '\n') {
      answer.push_back(c);
      continue;
    }
    if (answer.rfind(mine, 0) == 0) return answer.substr(mine.size());
    answer.clear();
  }
}

void DosboxXRun::PressKey(const std::string& name) {
  const auto keys = GlfwKeys(name);
  if (!keys) {
    ADD_FAILURE() << "no GLFW key for " << name;
    return;
  }
  // This build of DOSBox-X crashes on a Pause without Ctrl.
  if (keys->back() == kGlfwPause && keys->front() != kGlfwLeftControl) {
    ADD_FAILURE() << "Pause is pressed only with Ctrl, as Break";
    return;
  }
  std::string line = "press";
  for (int key : *keys) line.append(" ").append(std::to_string(key));
  // An empty result also differs from "ok". It counts as a failure here just when the driver still
  // runs, since a run may end before the last keys are sent; Running reports a bad exit status
  // itself.
  if (Request(line) != "ok" && Running()) ADD_FAILURE() << "the driver could not press " << name;
}

void DosboxXRun::TypeText(const std::string& text, Milliseconds gap) {
  for (char c : text) {
    const auto keys = GlfwKeysForCharacter(c);
    if (!keys) {
      ADD_FAILURE() << "no GLFW key for the character " << static_cast<int>(c);
      continue;
    }
    std::string line = "press";
    for (int key : *keys) line.append(" ").append(std::to_string(key));
    if (Request(line) != "ok" && Running()) ADD_FAILURE() << "the driver could not type " << c;
    std::this_thread::sleep_for(gap);
  }
}

std::optional<RgbImage> DosboxXRun::Screenshot(Milliseconds limit) {
  // The number moves on only after success, so a failed try uses the same file name again.
  const fs::path path = ShotPath(captures_, screenshots_);
  const auto answer = Request("shot " + path.string(), limit);
  if (!answer || answer->rfind("shot ", 0) != 0) return std::nullopt;
  auto image = ReadPng(path);
  if (!image) return std::nullopt;
  std::error_code ignored;
  // Shot 100 removes shot 0 and leaves 1 to 100, which is kKeptScreenshots files. Below 100 the
  // number is negative, no such file exists and the removal does nothing.
  fs::remove(ShotPath(captures_, screenshots_ - kKeptScreenshots), ignored);
  ++screenshots_;
  return image;
}

bool DosboxXRun::Running() {
  if (driver_ && driver_->Running()) return true;
  NoteEnd();
  return false;
}

bool DosboxXRun::WaitForEnd(Milliseconds limit) {
  if (!driver_ || !driver_->WaitForExit(limit)) return false;
  NoteEnd();
  return true;
}

// A limit of zero asks for the status without waiting. The flag end_noted_ has a bad status
// reported once, although Running and WaitForEnd may both come here repeatedly.
void DosboxXRun::NoteEnd() {
  if (end_noted_ || !driver_) return;
  const auto status = driver_->WaitForExit(Milliseconds(0));
  if (!status) return;
  end_noted_ = true;
  if (*status != 0) {
    ADD_FAILURE() << "DOSBox-X's run ended with status " << *status
                  << " before the autoexec had (2: the emulator failed, 3: the run's time limit); "
                     "see dosboxx.log";
  }
}

// While the run lasts, drive C: is in the emulator's memory, so the driver is asked to write a
// copy to the host. The answer "missing" gives an empty result, one starting with "read " delivers
// the copy, and anything else, such as no answer, falls through to the host drive.
std::optional<std::string> DosboxXRun::DriveFile(const std::string& name) const {
  if (driver_ && driver_->Running()) {
    const fs::path copy = root_ / ("read-" + name);
    const auto answer = Request("read " + name + " " + copy.string());
    if (answer == "missing") return std::nullopt;
    if (answer && answer->rfind("read ", 0) == 0) {
      std::string bytes = FileText(copy);
      std::error_code ignored;
      fs::remove(copy, ignored);
      return bytes;
    }
    // The run ended meanwhile: its drive is on the host now.
    driver_->WaitForExit(Milliseconds(2000));
  }
  std::ifstream in(drive_ / name, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string DosboxXRun::ConsoleText() const {
  return FileText(root_ / "console.txt");
}

void DosboxXRun::KeepForFailure() const {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name =
      test == nullptr ? "unknown" : std::string(test->test_suite_name()) + "." + test->name();
  // Parameterised tests have slashes in their names, which would make nested directories:
  // Modes/KeyTest.Types/3 becomes Modes_KeyTest.Types_3.
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  const fs::path keep = fs::path(TALV_DOSBOXX_FAILURES) / name;
  std::error_code error;
  fs::remove_all(keep, error);
  fs::create_directories(keep, error);
  if (!captures_.empty()) fs::copy(captures_, keep, fs::copy_options::recursive, error);
  for (const char* file : {"dosbox.conf", "dosboxx.log", "console.txt", "node.log"}) {
    fs::copy_file(root_ / file, keep / file, error);
  }
  std::cerr << "DOSBox-X run of the failed test kept in " << keep.string() << "\n";
}

}  // namespace harness
