#include "talvgate/missing_files_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/sim/sim_pc.h"
#include "runtime/runtime.h"
#include "talvgate/talvgate.h"
#include "tests/support/lock_installation.h"

namespace talv {
namespace {

using testing::AreaHasAttribute;
using testing::MatchesFixture;

// The notice as the main flow shows it, looked at while it waits for its key.
pc::TextScreen NoticeWithMissing(const std::vector<std::string>& present) {
  pc::SimPc sim;
  for (const std::string& name : present) sim.drive().AddFile(name, "x");
  sim.PressKey(10.0, pc::keys::kEnter);
  pc::TextScreen shown;
  sim.At(5.0, [&](pc::SimPc& s) { shown = s.Screen(); });
  EXPECT_EQ(sim.Run(&TalvgateMain, 60).kind, pc::RunResult::Kind::kExited);
  return shown;
}

TEST(MissingFilesNotice, NamesAllThreeFilesWhicheverIsMissing) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"KLAMPO.EXE", "PASSWORD.SCR"},
      {"TALVSET.EXE", "PASSWORD.SCR"},
      {"TALVSET.EXE", "KLAMPO.EXE"},
  };
  for (const auto& present : cases) {
    EXPECT_TRUE(MatchesFixture(NoticeWithMissing(present), "missing_files_notice.txt"))
        << present.size() << " present";
  }
}

TEST(MissingFilesNotice, PanelsHaveTheirColoursOnBlack) {
  const pc::TextScreen screen = NoticeWithMissing({});
  EXPECT_TRUE(AreaHasAttribute(screen, 2, 22, 7, 57, 0x0F));    // title, bright white
  EXPECT_TRUE(AreaHasAttribute(screen, 8, 21, 14, 57, 0x0B));   // needed files, light cyan
  EXPECT_TRUE(AreaHasAttribute(screen, 18, 22, 23, 56, 0x0F));  // maker, bright white
  EXPECT_TRUE(AreaHasAttribute(screen, 24, 28, 24, 51, 0x07));  // key prompt, light grey
  // Around the panels the screen is as cleared in the start-up colours.
  EXPECT_TRUE(AreaHasAttribute(screen, 1, 1, 1, 80, 0x07));
  EXPECT_TRUE(AreaHasAttribute(screen, 15, 1, 17, 80, 0x07));
  EXPECT_TRUE(AreaHasAttribute(screen, 2, 1, 23, 20, 0x07));
  EXPECT_TRUE(AreaHasAttribute(screen, 2, 58, 23, 80, 0x07));
  EXPECT_TRUE(AreaHasAttribute(screen, 25, 1, 25, 80, 0x07));
}

TEST(MissingFilesNotice, TakesOneKeyAndLeavesTheRestWaiting) {
  struct Case {
    std::vector<pc::Key> keys;
  };
  const std::vector<Case> cases = {
      {{pc::keys::kEnter}},
      {{pc::keys::kF1, pc::keys::kEscape, pc::keys::kSpace}},
      {{pc::keys::kUp, pc::keys::kDelete}},
  };
  for (const Case& c : cases) {
    pc::SimPc sim;
    // Typed while the machine was starting: the notice ends as soon as it is drawn.
    for (const pc::Key& key : c.keys) sim.PressKey(0.0, key);
    int left = -1;
    pc::TextScreen after{};
    const pc::RunResult result = sim.Run([&](pc::Pc& pc) {
      rt::Runtime rt(pc);
      MissingFilesNotice(rt);
      left = sim.PendingKeys();
      after = sim.Screen();
    });
    EXPECT_EQ(result.kind, pc::RunResult::Kind::kExited);
    EXPECT_LT(result.seconds, 0.1);
    EXPECT_EQ(left, static_cast<int>(c.keys.size()) - 1);
    // Drawn whole before the key was taken.
    EXPECT_EQ(after.Text(24, 28, 24), "press any key to contine");
  }
}

TEST(MissingFilesNotice, WaitsForAKeyAsLongAsItTakes) {
  pc::SimPc sim;
  sim.PressKey(600.0, pc::keys::kF10);
  double returned_at = 0;
  sim.Run([&](pc::Pc& pc) {
    rt::Runtime rt(pc);
    MissingFilesNotice(rt);
    returned_at = sim.Seconds();
  });
  EXPECT_GE(returned_at, 600.0);
  EXPECT_LT(returned_at, 600.1);
}

}  // namespace
}  // namespace talv
