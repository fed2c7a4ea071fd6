// The poll watch: which looks repeat the one just before (a poll the machine may wait on) and
// which do not, and how long a program that found no key counts as waiting for one.
#include "pc/emulated/poll_watch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace pc {
namespace {

// One access of the program: what it looked at and saw (kOther: anything else).
struct Look {
  enum Kind { kOther, kTickCount, kTime, kPort, kNoKey } kind;
  std::uint16_t where = 0;  // the tick count's address or the port
  std::uint16_t value = 0;  // the value seen, or the time's hundredths
};

// Whether the last look repeats the one before, after the machine went through them all as its
// access points do.
bool LastRepeats(const std::vector<Look>& looks) {
  PollWatch watch;
  bool repeats = false;
  for (const Look& look : looks) {
    watch.Access();
    const DosTime time{12, 0, 0, static_cast<std::uint8_t>(look.value)};
    switch (look.kind) {
      case Look::kOther:
        repeats = false;
        break;
      case Look::kTickCount:
        repeats = watch.RepeatsTickCountRead(look.where, look.value);
        watch.SawTickCountRead(look.where, look.value);
        break;
      case Look::kTime:
        repeats = watch.RepeatsTimeRead(time);
        watch.SawTimeRead(time);
        break;
      case Look::kPort:
        repeats = watch.RepeatsPortRead(look.where, static_cast<std::uint8_t>(look.value));
        watch.SawPortRead(look.where, static_cast<std::uint8_t>(look.value));
        break;
      case Look::kNoKey:
        repeats = watch.RepeatsEmptyKeyCheck();
        watch.SawEmptyKeyCheck(0);
        break;
    }
  }
  return repeats;
}

TEST(PollWatchTest, ALookRepeatsOnlyTheSameLookWithTheSameAnswerJustBefore) {
  struct Case {
    const char* name;
    std::vector<Look> looks;
    bool repeats;
  };
  const Case cases[] = {
      {"the tick count again", {{Look::kTickCount, 0x46C, 7}, {Look::kTickCount, 0x46C, 7}}, true},
      {"the tick count moved on",
       {{Look::kTickCount, 0x46C, 7}, {Look::kTickCount, 0x46C, 8}},
       false},
      {"another byte of it", {{Look::kTickCount, 0x46C, 7}, {Look::kTickCount, 0x46D, 7}}, false},
      {"something in between",
       {{Look::kTickCount, 0x46C, 7}, {Look::kOther}, {Look::kTickCount, 0x46C, 7}},
       false},
      {"the clock again", {{Look::kTime, 0, 40}, {Look::kTime, 0, 40}}, true},
      {"the clock moved on", {{Look::kTime, 0, 40}, {Look::kTime, 0, 45}}, false},
      {"the status port again", {{Look::kPort, 0x3DA, 0x09}, {Look::kPort, 0x3DA, 0x09}}, true},
      {"its bits changed", {{Look::kPort, 0x3DA, 0x09}, {Look::kPort, 0x3DA, 0x01}}, false},
      {"another port", {{Look::kPort, 0x3DA, 0x09}, {Look::kPort, 0x3BA, 0x09}}, false},
      {"the same answer from another kind of look",
       {{Look::kTickCount, 0x3DA, 9}, {Look::kPort, 0x3DA, 9}},
       false},
      {"no key again", {{Look::kNoKey}, {Look::kNoKey}}, true},
      {"the clock between two looks for a key",
       {{Look::kNoKey}, {Look::kTime, 0, 40}, {Look::kNoKey}},
       false},
      {"the first look of all", {{Look::kTickCount, 0, 0}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(LastRepeats(c.looks), c.repeats) << c.name;
}

// The machine's own access point after a wait on a poll is not the program's: the poll is
// still the look before.
TEST(PollWatchTest, TheMachinesAccessAfterAWaitLeavesThePollStanding) {
  PollWatch watch;
  watch.Access();
  watch.SawTickCountRead(0x46C, 7);
  watch.Access();
  ASSERT_TRUE(watch.RepeatsTickCountRead(0x46C, 7));
  {
    PollWatch::WaitScope scope(watch);
    watch.Access();
  }
  EXPECT_TRUE(watch.RepeatsTickCountRead(0x46C, 7));
  watch.Access();
  EXPECT_FALSE(watch.RepeatsTickCountRead(0x46C, 7)) << "a look of the program in between";
}

TEST(PollWatchTest, AProgramWaitsForAKeyForAMomentAfterItFoundNoneAndThroughAWaitForOne) {
  PollWatch watch;
  int clock_reads = 0;
  std::uint64_t now = 5'000'000;
  const auto clock = [&] {
    ++clock_reads;
    return now;
  };
  EXPECT_FALSE(watch.ProgramWaitsForKey(clock)) << "it never looked";
  EXPECT_EQ(clock_reads, 0) << "nothing to compare the time with";

  watch.SawEmptyKeyCheck(now);
  now += 100'000;
  EXPECT_TRUE(watch.ProgramWaitsForKey(clock));
  now += 1;
  EXPECT_FALSE(watch.ProgramWaitsForKey(clock)) << "busy since, longer than a key takes";
  {
    PollWatch::WaitScope scope(watch, PollWatch::WaitScope::Poll::kKeyboard);
    now += 3'600'000'000;
    EXPECT_TRUE(watch.ProgramWaitsForKey(clock)) << "an hour's wait for a key";
  }
  EXPECT_FALSE(watch.ProgramWaitsForKey(clock));
  {
    PollWatch::WaitScope scope(watch);
    EXPECT_FALSE(watch.ProgramWaitsForKey(clock)) << "a wait on the clock";
  }
}

}  // namespace
}  // namespace pc
