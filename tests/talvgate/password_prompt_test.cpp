#include "talvgate/password_prompt.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pc/sim/sim_pc.h"
#include "talvgate/attempt_reports.h"
#include "talvgate/talvgate.h"
#include "tests/support/lock_installation.h"

namespace talv {
namespace {

using testing::AreaHasAttribute;
using testing::Install;
using testing::MatchesFixture;
using testing::PasswordLine;
using testing::ScreenShows;

constexpr double kKeyInterval = 0.1;
// The lock screen takes the key at 1 s when its first period ends: the prompt is up from 4 s.
constexpr double kPromptUp = 5.0;

// TALVGATE with a stored password, run past its lock screen.
struct Session {
  explicit Session(const std::string& password) {
    Install(sim.drive(), PasswordLine(password));
    sim.PressKey(1.0, pc::keys::kSpace);
  }
  // The keys one after the other from the time on; answers the time after the last.
  double Keys(double at, const std::vector<pc::Key>& keys) {
    for (const pc::Key& key : keys) {
      sim.PressKey(at, key);
      at += kKeyInterval;
    }
    return at;
  }
  double Type(double at, const std::string& text) {
    std::vector<pc::Key> keys;
    for (char c : text) keys.push_back(pc::KeyForAscii(static_cast<std::uint8_t>(c)).value());
    return Keys(at, keys);
  }
  // An entry ended with ENTER; answers the time after the ENTER.
  double Entry(double at, const std::string& text) {
    return Keys(Type(at, text), {pc::keys::kEnter});
  }
  // A snapshot of the screen at the time, into shots in the order asked for.
  void ScreenAt(double at) {
    auto shown = std::make_shared<pc::TextScreen>();
    sim.At(at, [shown](pc::SimPc& s) { *shown = s.Screen(); });
    shots.push_back(shown);
  }
  pc::RunResult Run(double limit = 120) { return sim.Run(&TalvgateMain, limit); }

  pc::SimPc sim;
  std::vector<std::shared_ptr<pc::TextScreen>> shots;
};

TEST(PasswordPrompt, PromptScreenAndItsColours) {
  Session session("pw");
  session.ScreenAt(kPromptUp);
  session.Run(10);
  const pc::TextScreen& screen = *session.shots[0];
  EXPECT_TRUE(MatchesFixture(screen, "prompt.txt"));
  EXPECT_EQ(screen.Attribute(1, 1), 0x15);                      // cleared magenta on blue
  EXPECT_TRUE(AreaHasAttribute(screen, 2, 22, 7, 57, 0x0F));    // title panel
  EXPECT_TRUE(AreaHasAttribute(screen, 19, 22, 23, 56, 0x0F));  // maker panel
  EXPECT_EQ(screen.Attribute(18, 22), 0x15);                    // one row lower than the notice's
  EXPECT_TRUE(AreaHasAttribute(screen, 9, 18, 11, 61, 0x07));
  EXPECT_TRUE(AreaHasAttribute(screen, 15, 20, 17, 59, 0x07));
  // The field line blinks bright white on black, its triangles at columns 2 and 77.
  EXPECT_TRUE(AreaHasAttribute(screen, 13, 2, 13, 77, 0x8F));
  EXPECT_EQ(screen.Character(13, 2), 0x10);
  EXPECT_EQ(screen.Character(13, 77), 0x11);
  EXPECT_EQ(screen.Attribute(13, 1), 0x15);
  EXPECT_EQ(screen.Attribute(13, 78), 0x15);
  // The maker panel ends at row 23: the rows below keep the cleared screen's colours.
  EXPECT_TRUE(AreaHasAttribute(screen, 24, 1, 25, 80, 0x15));
}

TEST(PasswordPrompt, EchoGrowsAboutTheMiddleAndStopsGrowingAfter76Keys) {
  struct Case {
    int keys;
    int first, last;  // columns of the blank, the stars and the blank
  };
  const std::vector<Case> cases = {
      {1, 38, 40}, {2, 38, 41}, {3, 37, 41}, {72, 3, 76}, {73, 2, 76},
      {74, 2, 77}, {75, 1, 77}, {76, 1, 78}, {77, 1, 78}, {90, 1, 78},
  };
  for (const Case& c : cases) {
    Session session("pw");
    const double typed = session.Type(kPromptUp, std::string(c.keys, 'k'));
    session.ScreenAt(typed);
    session.Run(typed + 1);
    const pc::TextScreen& screen = *session.shots[0];
    std::string echo(c.last - c.first + 1, '*');
    echo.front() = echo.back() = ' ';
    EXPECT_EQ(screen.Text(13, c.first, c.last - c.first + 1), echo) << c.keys << " keys";
    EXPECT_TRUE(AreaHasAttribute(screen, 13, c.first, 13, c.last, 0x0F)) << c.keys << " keys";
    // What the echo does not cover is still the blinking field line.
    if (c.first > 2) {
      EXPECT_EQ(screen.Character(13, 2), 0x10) << c.keys;
    }
    if (c.last < 77) {
      EXPECT_EQ(screen.Character(13, 77), 0x11) << c.keys;
      EXPECT_EQ(screen.Attribute(13, 77), 0x8F) << c.keys;
    }
  }
}

TEST(PasswordPrompt, KeysBeyondThe76thStillJoinTheEntry) {
  const std::string password(80, 'a');
  Session session(password);
  session.Entry(kPromptUp, password);
  const pc::RunResult result = session.Run();
  EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, 0);
}

TEST(PasswordPrompt, EntryIsComparedByteForByte) {
  struct Case {
    std::string stored;
    std::vector<pc::Key> keys;  // ENTER follows
    bool permitted;
  };
  auto keys_of = [](const std::string& text) {
    std::vector<pc::Key> keys;
    for (char c : text) keys.push_back(pc::KeyForAscii(static_cast<std::uint8_t>(c)).value());
    return keys;
  };
  const pc::Key a = pc::KeyForAscii('a').value(), b = pc::KeyForAscii('b').value();
  const std::vector<Case> cases = {
      {"Secret", keys_of("Secret"), true},
      {"Secret", keys_of("SECRET"), false},
      {"SECRET", keys_of("secret"), false},
      {"Secret", keys_of(" Secret"), false},
      {"Secret", keys_of("Secret "), false},
      {"Secret", {}, false},  // ENTER first: an empty entry
      // Backspace edits nothing: it joins the entry as byte 8.
      {"a\bb", {a, pc::keys::kBackspace, b}, true},
      {"ab", {a, b, pc::keys::kBackspace}, false},
      {"a\x1B", {a, pc::keys::kEscape}, true},
      // A key without a character joins as 0 and its scan code, which no stored password holds.
      {"a;", {a, pc::keys::kF1}, false},
      // A character of the code page typed with Alt and the keypad joins as its one byte.
      {"\xE0", {pc::Key{0x00, 0xE0}}, true},
  };
  for (const Case& c : cases) {
    Session session(c.stored);
    const double entered = session.Keys(session.Keys(kPromptUp, c.keys), {pc::keys::kEnter});
    session.ScreenAt(entered + 0.5);
    const pc::RunResult result = session.Run(entered + 5);
    const bool denied = ScreenShows(*session.shots[0], "Access denied!");
    EXPECT_EQ(!denied, c.permitted) << c.stored << ", " << c.keys.size() << " keys";
    if (c.permitted) {
      EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited) << c.stored;
    } else {
      EXPECT_EQ(result.kind, pc::RunResult::Kind::kStalled) << c.stored;
    }
  }
}

TEST(PasswordPrompt, TwoByteKeyAddsOneStar) {
  Session session("pw");
  const double typed = session.Keys(kPromptUp, {pc::keys::kF1, pc::keys::kLeft});
  session.ScreenAt(typed);
  session.Run(typed + 1);
  EXPECT_EQ(session.shots[0]->Text(13, 38, 4), " ** ");
}

TEST(PasswordPrompt, KeysTypedWhileTheEchoIsDrawnAreLost) {
  Session session("ab");
  // Both keys arrive together: the first is taken, the buffer is emptied before the next wait.
  session.sim.PressKey(kPromptUp, pc::KeyForAscii('a').value());
  session.sim.PressKey(kPromptUp, pc::KeyForAscii('b').value());
  session.ScreenAt(kPromptUp + 0.5);
  session.sim.PressKey(kPromptUp + 1, pc::keys::kEnter);
  session.ScreenAt(kPromptUp + 1.5);
  session.Run(kPromptUp + 3);
  EXPECT_EQ(session.shots[0]->Text(13, 38, 3), " * ");
  EXPECT_TRUE(ScreenShows(*session.shots[1], "Access denied!"));
}

// The screens of the denial and of the access are the lock flow's (lock_flow_test.cpp); here,
// how long the access screen stands after a denial.
TEST(PasswordPrompt, TheAccessScreenStandsForOneSecond) {
  Session session("open up");
  double at = session.Entry(kPromptUp, "wrong");
  at = session.Keys(at + 1, {pc::keys::kF5});  // ends the denial
  const double entered = session.Entry(at + 1, "open up");
  const pc::RunResult result = session.Run();

  EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, 0);
  // ENTER was pressed at entered - interval; the access screen stays for 1 second.
  const double shown_for = result.seconds - (entered - kKeyInterval);
  EXPECT_GE(shown_for, 1.0 - pc::kTickSeconds);
  EXPECT_LE(shown_for, 1.0 + 2 * pc::kTickSeconds);
  EXPECT_TRUE(AreaHasAttribute(session.sim.Screen(), 1, 1, 25, 80, 0x07));
  EXPECT_FALSE(ScreenShows(session.sim.Screen(), "ACCESS"));
}

TEST(PasswordPrompt, KeyTypedBeforeTheDenialIsDrawnEndsItAtOnce) {
  Session session("pw");
  const double entered = session.Type(kPromptUp, "no");
  session.sim.PressKey(entered, pc::keys::kEnter);
  session.sim.PressKey(entered, pc::KeyForAscii('x').value());
  session.ScreenAt(entered + 0.5);
  session.Run(entered + 1);
  // Already the fresh entry: the prompt, with an empty field.
  EXPECT_TRUE(MatchesFixture(*session.shots[0], "prompt.txt"));
}

// Each try is reported to the host as the prompt takes it, before the comparison; a host that
// refuses it gets the lock-out, whatever the password, and no answer to the try.
TEST(PasswordPrompt, EachTryIsReportedFirstAndARefusedOneLocksOut) {
  struct Case {
    std::vector<std::string> entries;
    std::uint8_t answer;  // to every report
    std::string reports;
    pc::RunResult::Kind end;
  };
  const std::vector<Case> cases = {
      {{"one", "pw"}, pc::Pc::kNoHost, "TWTR", pc::RunResult::Kind::kExited},
      {{"one", "pw"}, attempt_report::kGoOn, "TWTR", pc::RunResult::Kind::kExited},
      {{"one", "two", ""}, attempt_report::kGoOn, "TWTWTW", pc::RunResult::Kind::kHalted},
      {{"pw"}, attempt_report::kRefused, "T", pc::RunResult::Kind::kHalted},
      {{"pw"}, pc::Pc::kHostGone, "T", pc::RunResult::Kind::kHalted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reports + " answered " + std::to_string(c.answer));
    Session session("pw");
    session.sim.AnswerHostEvents([&](std::uint8_t) { return c.answer; });
    std::vector<double> enters;
    double at = kPromptUp;
    for (const std::string& entry : c.entries) {
      at = session.Entry(at, entry);
      enters.push_back(at - kKeyInterval);
      at = session.Keys(at + 0.5, {pc::keys::kSpace}) + 0.5;
    }
    const pc::RunResult result = session.Run(at + 5);
    EXPECT_EQ(result.kind, c.end);
    const std::vector<pc::SimPc::HostEvent>& events = session.sim.HostEvents();
    std::string reports;
    for (const pc::SimPc::HostEvent& event : events) reports += static_cast<char>(event.event);
    EXPECT_EQ(reports, c.reports);
    // Each entry's reports, its try and its outcome, come at its ENTER.
    for (std::size_t i = 0; i < events.size(); ++i) {
      EXPECT_GE(events[i].at_seconds, enters[i / 2]) << i;
      EXPECT_LE(events[i].at_seconds, enters[i / 2] + pc::kTickSeconds) << i;
    }
    if (c.answer == attempt_report::kRefused || c.answer == pc::Pc::kHostGone) {
      EXPECT_TRUE(MatchesFixture(session.sim.Screen(), "lock_out.txt"));
    }
  }

  // A wrong try whose outcome the host refuses: the lock-out at once, not the denial.
  Session session("pw");
  session.sim.AnswerHostEvents([](std::uint8_t event) {
    return event == attempt_report::kWrong ? attempt_report::kRefused : attempt_report::kGoOn;
  });
  session.Entry(kPromptUp, "one");
  EXPECT_EQ(session.Run(kPromptUp + 5).kind, pc::RunResult::Kind::kHalted);
  EXPECT_TRUE(MatchesFixture(session.sim.Screen(), "lock_out.txt"));
}

TEST(PasswordPrompt, WithoutAStoredPasswordEndsAtOnce) {
  pc::SimPc sim;
  const pc::RunResult result = sim.Run([&](pc::Pc& pc) {
    TalvgateProgram program(pc);  // no password: the flag is "0"
    program.rt.SetColours(14, 2);
    program.rt.ClearScreen();
    PasswordPrompt(program);
  });
  EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_LT(result.seconds, 0.1);
  EXPECT_TRUE(AreaHasAttribute(sim.Screen(), 1, 1, 25, 80, 0x07));
}

}  // namespace
}  // namespace talv
