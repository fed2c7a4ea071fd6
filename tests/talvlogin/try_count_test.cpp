#include "talvlogin/try_count.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace login {
namespace {

constexpr std::int64_t kStart = 1'800'000'000;

std::filesystem::path TemporaryDirectory() {
  char pattern[] = "/tmp/try-count-XXXXXX";
  return mkdtemp(pattern) != nullptr ? pattern : "";
}

class TryCountTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(root_.empty()); }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // A login of the account, on the test's clock.
  TryCount Login() {
    return TryCount(file_, {.tries = 3, .lock_out_seconds = 60}, "owner", [this] { return now_; });
  }
  static std::string Answers(TryCount& login, const std::string& reports) {
    std::string answers;
    for (char r : reports) {
      const ProgramCall::ReportAnswer answer = login.OnReport(static_cast<std::uint8_t>(r));
      answers += static_cast<char>(answer.answer);
      if (answer.end) answers += '!';
    }
    return answers;
  }

  std::filesystem::path root_ = TemporaryDirectory();
  FailureFile file_{root_ / "record", "owner", getuid()};
  std::int64_t now_ = kStart;
};

// Tries count over logins; the one that reaches the limit is still answered, and from then on
// every try is refused, in a lock that was already running too, until the lock-out is over.
TEST_F(TryCountTest, TheAccountsTriesAreCountedOverLoginsAndALockOutRefusesEveryLock) {
  TryCount first = Login();
  TryCount beside = Login();
  ASSERT_EQ(first.Check(), std::nullopt);
  ASSERT_EQ(beside.Check(), std::nullopt);
  EXPECT_EQ(Answers(first, "TWTW"), "GGGG");
  EXPECT_EQ(Answers(beside, "T"), "G");   // the third: compared, and the lock-out begins
  EXPECT_EQ(Answers(beside, "W"), "N!");  // wrong: the lock-out, and this lock ends
  EXPECT_EQ(Answers(first, "T"), "N!");
  ASSERT_TRUE(first.refusal());
  EXPECT_NE(first.refusal()->find("too many wrong passwords: logins of owner are refused until"),
            std::string::npos)
      << *first.refusal();
  EXPECT_TRUE(Login().Check());

  now_ += 60;
  TryCount later = Login();
  EXPECT_EQ(later.Check(), std::nullopt);
  EXPECT_EQ(Answers(later, "TR"), "GG");
  // The right password ended the count: three tries again.
  TryCount next = Login();
  EXPECT_EQ(Answers(next, "TWTWT"), "GGGGG");
}

// A try whose count cannot be written gets no answer, nor does a report that the lock never
// makes.
TEST_F(TryCountTest, ATryThatCannotBeCountedIsRefused) {
  TryCount login = Login();
  ASSERT_EQ(login.Check(), std::nullopt);
  EXPECT_EQ(Answers(login, "T"), "G");
  std::filesystem::create_directory(root_ / "record" / "owner.new");  // no new count there
  EXPECT_EQ(Answers(login, "T"), "N!");
  ASSERT_TRUE(login.refusal());
  EXPECT_NE(login.refusal()->find("cannot keep the count of wrong passwords"), std::string::npos);
  std::filesystem::remove(root_ / "record" / "owner.new");

  TryCount odd = Login();
  EXPECT_EQ(Answers(odd, "L"), "N!");
}

// A lock-out written while the clock stood far ahead lasts at most the longest one from now.
TEST_F(TryCountTest, ALockOutFromAClockFarAheadIsCutToTheLongest) {
  ASSERT_EQ(file_.Update([](FailureCount& c) { c.refused_until = kStart + 30 * 86'400; }),
            std::nullopt);
  EXPECT_TRUE(Login().Check());
  now_ += 86'400;
  EXPECT_EQ(Login().Check(), std::nullopt);
}

}  // namespace
}  // namespace login
