/*
 * Plays the lock flow's scenarios against TALVGATE on the simulated PC, which runs in a thread of
 * its own. The two threads take turns: every 0.05 virtual seconds an event on the machine's side
 * hands the turn to the test and blocks, so virtual time stands still while the test looks at the
 * screen or queues keys. Advance hands the turn back until enough virtual time has passed or the
 * run has ended. The simulation itself is used without the mutex, which rests on the machine being
 * held or ended whenever the test's side touches it. Start must come before the other calls, and
 * the destructor releases a held machine.
 */
#include "tests/talvgate/sim_lock_driver.h"

#include <algorithm>

#include "pc/dos_functions.h"
#include "talvgate/talvgate.h"
#include "tests/support/lock_flow/lock_texts.h"
#include "tests/support/lock_installation.h"

namespace talv::testing {
namespace {

constexpr double kTurnSeconds = 0.05;
// Keys are spaced out because the prompt empties the keyboard buffer before it waits again, and a
// key that came too soon would be lost.
constexpr double kKeySeconds = 0.1;
// Longer than any screen of the lock waits of itself (the lock screen's 4 seconds).
constexpr double kWaitSeconds = 60;
constexpr double kRunLimitSeconds = 3600;
// From the start: long before a lock screen's first 4 seconds are over.
constexpr double kAtOnceSeconds = 0.5;

// Rows and columns count from 1, and all four edges belong to the area.
struct Area {
  int top, left, bottom, right;
  std::uint8_t attribute;
};

// The colours of the screens that the scenarios name, beyond their fixtures' text.
std::vector<Area> Colours(std::string_view screen) {
  if (screen == "denial") {
    return {{1, 1, 1, 1, 0x1F},      // cleared on blue
            {13, 5, 13, 74, 0x0C},   // the banner, light red
            {13, 2, 13, 2, 0x8F},    // its triangles still blink
            {13, 77, 13, 77, 0x8F},  //
            {9, 10, 11, 69, 0x07},   //
            {15, 25, 17, 53, 0x07},  //
            {24, 1, 25, 80, 0x1F}};
  }
  if (screen == "access") {
    return {{1, 1, 1, 1, 0x0F}, {11, 28, 11, 51, 0x0A}, {15, 12, 15, 67, 0x07}};
  }
  if (screen == "lock_out") {
    return {{1, 1, 1, 1, 0x1F},
            {9, 15, 17, 64, 0x0C},
            {2, 22, 7, 57, 0x0F},
            {19, 22, 23, 56, 0x0F},
            {24, 1, 25, 80, 0x1F}};
  }
  return {};
}

pc::Key KeyFor(LockKey key) {
  namespace k = pc::keys;
  // Control characters count from 1 at 'A': 'C' gives 67 - 65 + 1 = 3 and 'Z' gives 26.
  const auto control = [](char letter) {
    return pc::KeyForAscii(static_cast<std::uint8_t>(letter - 'A' + 1)).value();
  };
  switch (key) {
    case LockKey::kLetter:
      return pc::KeyForAscii('x').value();
    case LockKey::kSpace:
      return k::kSpace;
    case LockKey::kCtrlBreak:
      // Marks the test as failed but still returns a key, so the scenario can run on to its end.
      ADD_FAILURE() << "the simulated PC has no Break key";
      return k::kSpace;
    case LockKey::kEnter:
      return k::kEnter;
    case LockKey::kEscape:
      return k::kEscape;
    case LockKey::kF1:
      return k::kF1;
    case LockKey::kCtrlC:
      return control('C');
    case LockKey::kCtrlZ:
      return control('Z');
    case LockKey::kCtrlBackslash:
      return pc::Key{0x2B, 0x1C};
    case LockKey::kCtrlD:
      return control('D');
  }
  return k::kSpace;
}

}  // namespace

// A machine held in its turn wakes, queues no further turn and runs on unheld until it ends or
// reaches the run limit. The lock must be released before the join, since the machine's thread
// takes it to store its result.
SimLockDriver::~SimLockDriver() {
  {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
    machines_turn_ = true;
  }
  turn_changed_.notify_all();
  if (machine_.joinable()) machine_.join();
}

std::string SimLockDriver::Start(const std::string& password,
                                 const std::vector<std::string>& without) {
  Install(sim_.drive(), PasswordLine(password));
  for (const std::string& name : without) sim_.drive().Remove(name);
  // Read before the machine's thread starts, so the answer is the file as laid out, untouched by
  // the program.
  std::string laid_out = PasswordFileState();
  sim_.At(kTurnSeconds, [this](pc::SimPc& s) { TestsTurn(s); });
  machine_ = std::thread([this] {
    const pc::RunResult result = sim_.Run(&TalvgateMain, kRunLimitSeconds);
    // The result is stored before the turn goes over under the same lock, so a test that sees the
    // end also sees how the run ended.
    std::lock_guard lock(mutex_);
    result_ = result;
    ended_ = true;
    machines_turn_ = false;
    turn_changed_.notify_all();
  });
  std::unique_lock lock(mutex_);
  turn_changed_.wait(lock, [this] { return !machines_turn_; });
  return laid_out;
}

// Runs on the machine's thread, inside an event of the simulation. The next turn is queued only
// after the test has given this one back, so there is one such event at a time.
void SimLockDriver::TestsTurn(pc::SimPc& sim) {
  std::unique_lock lock(mutex_);
  if (abandoned_) return;
  machines_turn_ = false;
  turn_changed_.notify_all();
  turn_changed_.wait(lock, [this] { return machines_turn_; });
  if (!abandoned_) sim.At(sim.Seconds() + kTurnSeconds, [this](pc::SimPc& s) { TestsTurn(s); });
}

void SimLockDriver::Advance(double seconds) {
  const double until = sim_.Seconds() + seconds;
  std::unique_lock lock(mutex_);
  // Time moves in whole turns and may overshoot: 0.12 seconds asked for at 1.00 ends at the turn
  // near 1.15. Zero or a negative span returns at once.
  while (!ended_ && sim_.Seconds() < until) {
    machines_turn_ = true;
    turn_changed_.notify_all();
    turn_changed_.wait(lock, [this] { return !machines_turn_; });
  }
}

bool SimLockDriver::WaitFor(std::string_view text) {
  // Whole: the same screen at two turns, so that it is not looked at while it is drawn.
  std::optional<pc::TextScreen> before;
  for (double waited = 0; waited < kWaitSeconds; waited += kTurnSeconds) {
    const pc::TextScreen now = sim_.Screen();
    // Noted at every look, whichever text is awaited, so that Seen can tell whether a denial came
    // before the lock-out.
    if (ScreenShows(now, lock_text::kDenied)) denial_since_entry_ = true;
    // Once the run has ended nothing draws any more, so a single look is enough. The end is tested
    // after the text, which gives the last screen its look too.
    if (ScreenShows(now, text) && (ended_ || (before && before->ToUtf8() == now.ToUtf8()))) {
      return true;
    }
    if (ended_) return false;
    before = now;
    Advance(kTurnSeconds);
  }
  return false;
}

std::string SimLockDriver::Screen() {
  return sim_.Screen().ToUtf8();
}

void SimLockDriver::PressAt(double at, const pc::Key& key) {
  sim_.PressKey(at, key);
  next_key_ = at + kKeySeconds;
}

void SimLockDriver::Press(LockKey key) {
  // The later of the two times wins: at 5.00 with the next free time at 5.30 the key goes in at
  // 5.30, but with 4.80 it goes in at 5.10.
  PressAt(std::max(next_key_, sim_.Seconds() + kKeySeconds), KeyFor(key));
}

void SimLockDriver::TypeLine(std::string_view text) {
  double at = std::max(next_key_, sim_.Seconds() + kKeySeconds);
  // Only queues the keys, without letting time pass: "ab" from 5.0 puts a at 5.0, b at 5.1 and
  // ENTER at 5.2.
  for (char c : text) {
    PressAt(at, pc::KeyForAscii(static_cast<std::uint8_t>(c)).value());
    at = next_key_;
  }
  last_enter_ = at;
  PressAt(at, pc::keys::kEnter);
  denial_since_entry_ = false;
}

std::optional<int> SimLockDriver::WaitForEnd(bool at_once) {
  // At once is measured from the start of the run, not from this call.
  Advance(at_once ? kAtOnceSeconds - sim_.Seconds() : kWaitSeconds);
  if (!ended_ || result_.kind != pc::RunResult::Kind::kExited) return std::nullopt;
  // The last turn may reach past the limit, so the run's own end time decides.
  if (at_once && result_.seconds >= kAtOnceSeconds) return std::nullopt;
  return result_.exit_code;
}

bool SimLockDriver::StillWaits() {
  Advance(0.5);
  return !ended_;
}

::testing::AssertionResult SimLockDriver::Stands(const std::vector<LockKey>& /*keys*/) {
  // The halt ends a simulated run, so no key can come after it: what stands is a halt at once
  // after the last ENTER, with the interrupts off, which takes no key ever again.
  if (!ended_ || result_.kind != pc::RunResult::Kind::kHalted) {
    return ::testing::AssertionFailure() << "not halted";
  }
  if (result_.seconds >= last_enter_ + kKeySeconds) {
    return ::testing::AssertionFailure()
           << "halted " << result_.seconds - last_enter_ << " s after the ENTER";
  }
  if (sim_.InterruptsEnabled()) return ::testing::AssertionFailure() << "halted, interrupts on";
  return ::testing::AssertionSuccess();
}

std::string SimLockDriver::PasswordFileState() {
  if (!sim_.drive().Exists("PASSWORD.SCR")) return "(none)";
  const pc::FileStamp stamp = sim_.drive().Stamp("PASSWORD.SCR");
  // The stamp is part of the state, so a rewrite with the same content shows as a change if its
  // date or time differs.
  return sim_.drive().Content("PASSWORD.SCR") + " stamped " + std::to_string(stamp.date) + " " +
         std::to_string(stamp.time);
}

void SimLockDriver::Seen(std::string_view screen) {
  const pc::TextScreen shown = sim_.Screen();
  // The lock screen's box moves with the time of day, so no single fixture fits it.
  if (screen != "lock_screen") {
    EXPECT_TRUE(MatchesFixture(shown, std::string(screen) + ".txt"));
  }
  for (const Area& area : Colours(screen)) {
    EXPECT_TRUE(
        AreaHasAttribute(shown, area.top, area.left, area.bottom, area.right, area.attribute))
        << screen;
  }
  // The third try goes straight to the lock-out.
  if (screen == "lock_out") {
    EXPECT_FALSE(denial_since_entry_) << "a denial before the lock-out";
  }
}

void SimLockDriver::Finish() {
  namespace fn = pc::dos_function;
  for (std::uint8_t writing : {fn::kCreate, fn::kWrite, fn::kDelete, fn::kRename}) {
    // The count covers the whole run. The braces make an int of the function number, which as a
    // byte would print as a character.
    EXPECT_EQ(sim_.drive().CallCount(writing), 0) << "DOS function " << int{writing};
  }
}

}  // namespace talv::testing
