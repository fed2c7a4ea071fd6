// A terminal that answers the start-up questions late (a slow terminal, a slow link): its
// answers come after the 0.4 s that the terminal PC waits for them, while a password is asked
// for, and must never be typed into the entry.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "common/password_file_form.h"
#include "key_settings.h"
#include "tests/harness/terminals/pty_program.h"
#include "tests/terminals/stage_installation.h"

namespace terminals {

using namespace harness;
namespace {

using namespace std::chrono_literals;

// What a terminal with sixels and kitty graphics answers, in the order asked.
const std::string kAnswers = "\x1b_Gi=31;OK\x1b\\\x1b[6;18;9t\x1b[4;540;900t\x1b[?62;4;22c";
constexpr char kPassword[] = "pass word";

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads what the program writes meanwhile, so that it never waits on a full pseudo-terminal.
void Pass(PtyProgram& program, std::chrono::milliseconds time) {
  program.ReadUntilQuiet(time, time);
}

// The end of the program, reading on meanwhile; nothing when it still runs at the limit.
std::optional<int> EndOf(PtyProgram& program, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (program.Running() && std::chrono::steady_clock::now() < deadline) Pass(program, 100ms);
  if (program.Running()) return std::nullopt;
  return program.exit_status();
}

TEST(LateAnswersTest, TalvsetTakesNoAnswerForAPassword) {
  StageInstallation install;
  PtyProgram program(install.dir(), "TALVSET.EXE", {{"TERM", "xterm-256color"}}, PtySize{});
  Pass(program, 1500ms);  // asking for the new password by now
  program.Write(kAnswers);
  Pass(program, 500ms);
  for (int entry = 0; entry < 2; ++entry) {
    program.Write(std::string(kPassword) + "\r");
    Pass(program, 500ms);
  }
  const auto status = EndOf(program, 20s);
  ASSERT_TRUE(status) << "TALVSET did not end";
  EXPECT_EQ(*status, 0);
  const talv::PasswordFileBytes expected =
      talv::PasswordFileContent(kPassword, talv::kPasswordKeyText);
  EXPECT_EQ(FileBytes(install.dir() / "PASSWORD.SCR"), std::string(expected.view()));
}

TEST(LateAnswersTest, TalvgatesPromptTakesNoAnswerForAPassword) {
  StageInstallation install;
  const talv::PasswordFileBytes file = talv::PasswordFileContent(kPassword, talv::kPasswordKeyText);
  std::ofstream(install.dir() / "PASSWORD.SCR", std::ios::binary) << file.view();
  PtyProgram program(install.dir(), "TALVGATE.EXE", {{"TERM", "xterm-256color"}}, PtySize{});
  Pass(program, 1000ms);
  program.Write("x");  // the lock screen ends after its 4 seconds
  Pass(program, 4500ms);
  program.Write(kAnswers);
  Pass(program, 500ms);
  program.Write(std::string(kPassword) + "\r");
  const auto status = EndOf(program, 20s);
  ASSERT_TRUE(status) << "the right password did not open the lock";
  EXPECT_EQ(*status, 0);
}

}  // namespace
}  // namespace terminals
