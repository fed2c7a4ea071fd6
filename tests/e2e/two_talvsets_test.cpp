// Two TALVSETs started together in one installation, many times over: whatever each reports
// (exit code and message) must be what PASSWORD.SCR holds afterwards, read back as the lock
// reads it, and no change's files are left behind.
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/installed_copy.h"
#include "tests/harness/terminals/tmux_terminal.h"
#include "tests/support/password_line.h"
#include "tests/support/scrambled.h"

namespace e2e {

using namespace harness;
namespace {

namespace fs = std::filesystem;

constexpr int kLanes = 25;          // installations run side by side
constexpr int kRoundsPerLane = 12;  // each a pair of TALVSETs, one after the other
constexpr const char* kDetail = "TALVGATE now asks for the new password.\n";
constexpr const char* kWrong =
    "Wrong password. Nothing was changed.\nOnly who knows the current password can change it.\n";
constexpr const char* kBusy =
    "Another TALVSET is at work here. Nothing was changed.\n"
    "Let it finish, then run TALVSET again.\n";

// The password in a file's clear text, none for a missing or malformed file.
std::optional<std::string> StoredPassword(const fs::path& file) {
  if (!fs::exists(file)) return std::nullopt;
  const std::string clear = talv::testing::Scrambled(InstalledCopy::ReadBytes(file));
  if (clear.size() < 4 || clear.front() != '"' || !clear.ends_with("\"\r\n")) return "(malformed)";
  return clear.substr(1, clear.size() - 4);
}

struct Report {
  int exit_code = -1;
  std::string out, err;
};

Report ReadReport(const fs::path& round, const std::string& who) {
  Report report;
  const std::string code = InstalledCopy::ReadBytes(round / (who + ".rc"));
  if (!code.empty()) report.exit_code = std::stoi(code);
  report.out = InstalledCopy::ReadBytes(round / (who + ".out"));
  report.err = InstalledCopy::ReadBytes(round / (who + ".err"));
  return report;
}

// Even rounds change a password "cur"; odd ones set the first.
bool WithPassword(int round) {
  return round % 2 == 0;
}

TEST(TwoTalvsetsTest, EveryReportMatchesWhatIsStored) {
  std::vector<std::unique_ptr<InstalledCopy>> lanes;
  std::string script;
  for (int lane = 0; lane < kLanes; ++lane) {
    lanes.push_back(std::make_unique<InstalledCopy>());
    const InstalledCopy& install = *lanes.back();
    // Each round starts from its own state; the two are started together, one of them a
    // moment later in some rounds, and their reports and the file afterwards are kept.
    script += "( cd '" + install.dir().string() + "' && for r in $(seq 0 " +
              std::to_string(kRoundsPerLane - 1) +
              "); do mkdir -p round$r; rm -f PASSWORD.SCR PASSWORD.NEW PASSWORD.OLD; "
              "if [ $((r % 2)) = 0 ]; then cp CUR.SCR PASSWORD.SCR; a='cur\\nnew-a\\n'; "
              "b='cur\\nnew-b\\n'; else a='new-a\\n'; b='new-b\\n'; fi; "
              "( printf \"$a\" | timeout 30 setsid -w ./TALVSET.EXE >round$r/a.out "
              "2>round$r/a.err; echo $? >round$r/a.rc ) & "
              "( sleep 0.00$((r % 4)); printf \"$b\" | timeout 30 setsid -w ./TALVSET.EXE "
              ">round$r/b.out 2>round$r/b.err; echo $? >round$r/b.rc ) & wait; "
              "cp PASSWORD.SCR round$r/ 2>/dev/null; ls >round$r/files; done ) & ";
  }
  for (auto& install : lanes) {
    install->WritePassword("cur");
    fs::copy_file(*install / "PASSWORD.SCR", *install / "CUR.SCR");
  }
  RunCommand(script + "wait");

  int refusals = 0, changes_made = 0, wrong = 0;
  for (int lane = 0; lane < kLanes; ++lane) {
    for (int r = 0; r < kRoundsPerLane; ++r) {
      SCOPED_TRACE("lane " + std::to_string(lane) + " round " + std::to_string(r));
      const fs::path round = *lanes[lane] / ("round" + std::to_string(r));
      const std::optional<std::string> stored = StoredPassword(round / "PASSWORD.SCR");
      const std::string files = InstalledCopy::ReadBytes(round / "files");
      EXPECT_EQ(files.find("PASSWORD.NEW"), std::string::npos) << files;
      EXPECT_EQ(files.find("PASSWORD.OLD"), std::string::npos) << files;

      const std::string headline = WithPassword(r) ? "PASSWORD CHANGED.\n" : "PASSWORD SET.\n";
      const std::optional<std::string> before =
          WithPassword(r) ? std::optional<std::string>("cur") : std::nullopt;
      const Report a = ReadReport(round, "a");
      const Report b = ReadReport(round, "b");
      int changes = 0;
      for (const auto& [report, mine, other] :
           {std::tuple{a, "new-a", b}, std::tuple{b, "new-b", a}}) {
        const std::string said = report.out + report.err;
        switch (report.exit_code) {
          case 0:
            ++changes;
            ++changes_made;
            EXPECT_EQ(report.out, headline + kDetail);
            EXPECT_EQ(stored, std::optional<std::string>(mine)) << said;
            break;
          case 1:
            ++wrong;
            // Only once the other had changed the password.
            EXPECT_EQ(report.err, kWrong);
            EXPECT_EQ(other.exit_code, 0) << said;
            break;
          case 6:
            ++refusals;
            EXPECT_EQ(report.err, kBusy);
            EXPECT_EQ(report.out, "");
            break;
          default:
            ADD_FAILURE() << "exit code " << report.exit_code << ": " << said;
        }
      }
      EXPECT_LE(changes, 1);
      if (changes == 0) {
        EXPECT_EQ(stored, before);
      }
    }
  }
  std::cout << kLanes * kRoundsPerLane << " rounds: " << changes_made << " changes, " << refusals
            << " refusals, " << wrong << " wrong current passwords\n";
  // Started together, the second nearly always finds the first at work.
  EXPECT_GT(refusals, 0);
}

}  // namespace
}  // namespace e2e
