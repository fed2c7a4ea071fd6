#include "talvlogin/program_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

namespace login {
namespace {

namespace fs = std::filesystem;

class ProgramRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "talv-run-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Program(const std::string& name, const std::string& body,
               const std::string& shell = "/bin/sh") {
    std::ofstream(dir_ / name) << "#!" << shell << "\n" << body;
    chmod((dir_ / name).c_str(), 0755);
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ / name);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Reports collected into reports_, each answered with the byte after it; `end` ends the
  // program at each.
  std::function<ProgramCall::ReportAnswer(std::uint8_t)> Collecting(bool end) {
    return [this, end](std::uint8_t report) {
      reports_ += static_cast<char>(report);
      return ProgramCall::ReportAnswer{static_cast<std::uint8_t>(report + 1), end};
    };
  }
  ProgramCall Call(const std::string& file) {
    ProgramCall call;
    call.directory = dir_;
    call.file = file;
    call.environment = {"PATH=/usr/bin:/bin", "KEPT=yes"};
    return call;
  }

  fs::path dir_;
  std::string reports_;
};

TEST_F(ProgramRunTest, RunsInTheDirectoryWithOnlyTheGivenEnvironment) {
  setenv("TALV_NOT_PASSED", "1", 1);
  Program("TALVGATE.EXE",
          "pwd > where\n"
          "echo \"$KEPT/${TALV_NOT_PASSED:-unset}\" > environment\n");
  ProgramEnd end = RunInDirectory(Call("TALVGATE.EXE"));
  unsetenv("TALV_NOT_PASSED");
  EXPECT_TRUE(end.Success()) << end.Description();
  EXPECT_EQ(Read("where"), fs::canonical(dir_).string() + "\n");
  EXPECT_EQ(Read("environment"), "yes/unset\n");
}

TEST_F(ProgramRunTest, TellsAnExitCodeASignalAndAProgramThatCouldNotStart) {
  Program("THREE", "exit 3\n");
  ProgramEnd three = RunInDirectory(Call("THREE"));
  EXPECT_FALSE(three.Success());
  EXPECT_EQ(three.Description(), "ended with exit code 3");

  Program("KILLED", "kill -TERM $$\n");
  ProgramEnd killed = RunInDirectory(Call("KILLED"));
  EXPECT_FALSE(killed.Success());
  EXPECT_EQ(killed.signal, SIGTERM);
  EXPECT_EQ(killed.Description().rfind("was ended by signal 15 (", 0), 0u) << killed.Description();

  ProgramEnd missing = RunInDirectory(Call("MISSING"));
  EXPECT_FALSE(missing.Success());
  EXPECT_EQ(missing.start_error, ENOENT);
  ProgramCall nowhere = Call("THREE");
  nowhere.directory = dir_ / "gone";
  EXPECT_EQ(RunInDirectory(nowhere).start_error, ENOENT);
}

TEST_F(ProgramRunTest, IgnoredSignalsStayIgnoredAndQuietMeansNoTerminal) {
  // As the login program starts the lock: what it ignores, the lock starts ignoring; but the
  // signals that the login passes on, and sends to end a lock, reach it whoever ignored or
  // blocked them.
  Program("PROBE",
          "grep '^SigIgn:' /proc/$$/status > ignored\n"
          "grep '^SigBlk:' /proc/$$/status > blocked\n"
          "readlink /proc/$$/fd/0 > input\n"
          "echo unseen\n",
          "/bin/bash");  // dash would clear the mask that it was given
  struct sigaction ignore {
  }, before_quit{}, before_term{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGQUIT, &ignore, &before_quit);
  sigaction(SIGTERM, &ignore, &before_term);
  sigset_t hang_up, mask_before;
  sigemptyset(&hang_up);
  sigaddset(&hang_up, SIGHUP);
  sigprocmask(SIG_BLOCK, &hang_up, &mask_before);
  ProgramCall call = Call("PROBE");
  call.quiet = true;
  ProgramEnd end = RunInDirectory(call);
  sigprocmask(SIG_SETMASK, &mask_before, nullptr);
  sigaction(SIGQUIT, &before_quit, nullptr);
  sigaction(SIGTERM, &before_term, nullptr);
  EXPECT_TRUE(end.Success()) << end.Description();
  const unsigned long long mask = std::stoull(Read("ignored").substr(7), nullptr, 16);
  EXPECT_EQ(mask >> (SIGQUIT - 1) & 1, 1u) << Read("ignored");
  EXPECT_EQ(mask >> (SIGTERM - 1) & 1, 0u) << Read("ignored");
  const unsigned long long blocked = std::stoull(Read("blocked").substr(7), nullptr, 16);
  EXPECT_EQ(blocked >> (SIGHUP - 1) & 1, 0u) << Read("blocked");
  EXPECT_EQ(Read("input"), "/dev/null\n");
}

// The reports arrive as written, one byte each, in order, and each answer comes back.
TEST_F(ProgramRunTest, ReportsAreAnsweredAsTheyComeAndARefusalEndsTheProgram) {
  Program("REPORTS",
          "printf T >&$TALV_REPORT_FD; head -c 1 <&$TALV_REPORT_FD > answers\n"
          "printf R >&$TALV_REPORT_FD; head -c 1 <&$TALV_REPORT_FD >> answers\n");
  ProgramCall call = Call("REPORTS");
  call.on_report = Collecting(false);
  EXPECT_TRUE(RunInDirectory(call).Success());
  EXPECT_EQ(reports_, "TR");
  EXPECT_EQ(Read("answers"), "US");

  // Refused at its first report: ended at once. A process that it started still holds the pipe
  // open, and the end is not waited for beyond the program's own.
  Program("ENDLESS",
          "sleep 30 </dev/null >/dev/null 2>&1 & echo $! > sleeper\n"
          "printf T >&$TALV_REPORT_FD; wait $!\n"
          "printf R >&$TALV_REPORT_FD\n");
  call = Call("ENDLESS");
  reports_.clear();
  call.on_report = Collecting(true);
  const auto started = std::chrono::steady_clock::now();
  const ProgramEnd end = RunInDirectory(call);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  kill(std::stoi(Read("sleeper")), SIGKILL);
  EXPECT_EQ(end.signal, SIGTERM) << end.Description();
  EXPECT_EQ(reports_, "T");
}

// A hang-up of the login reaches the program, and the login program lives to take what the
// program reported before its end.
TEST_F(ProgramRunTest, AHangUpIsPassedOnAndTheReportsBeforeItAreTaken) {
  Program("HANGS", "printf T >&$TALV_REPORT_FD; kill -HUP $PPID; exec sleep 30\n");
  ProgramCall call = Call("HANGS");
  call.on_report = Collecting(false);
  const ProgramEnd end = RunInDirectory(call);
  EXPECT_EQ(end.signal, SIGHUP) << end.Description();
  EXPECT_EQ(reports_, "T");
  struct sigaction now {};
  sigaction(SIGHUP, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace login
