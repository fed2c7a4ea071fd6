#include "talvgate/lock_screen.h"

#include <array>
#include <cstdint>

#include "common/fixed_text.h"
#include "common/wait_seconds.h"
#include "runtime/colours.h"

namespace talv {

namespace colour = rt::colour;
namespace {

constexpr std::size_t kBoxWidth = 33;

constexpr FixedText<kBoxWidth> BoxLine(char left, pc::ByteView inside, char right) {
  FixedText<kBoxWidth> line;
  line.Run(left).Text(inside).Run(right);
  return line;
}

constexpr FixedText<kBoxWidth> BoxEdge(char left, char right) {
  FixedText<kBoxWidth> line;
  line.Run(left).Run('\xCD', kBoxWidth - 2).Run(right);
  return line;
}

constexpr std::array<FixedText<kBoxWidth>, 5> kBox = {
    BoxEdge('\xC9', '\xBB'),
    BoxLine('\xBA', "    This System is  LOCKED!    ", '\xBA'),
    BoxLine('\xBA', " Press any key to gain access! ", '\xBA'),
    BoxLine('\xBA', "                               ", '\xBA'),
    BoxEdge('\xC8', '\xBC'),
};
static_assert(kBox[0].Full() && kBox[1].Full() && kBox[2].Full() && kBox[3].Full() &&
              kBox[4].Full());

constexpr int kTopRows = 19;      // top rows 1 to 19
constexpr int kLeftColumns = 37;  // left columns 1 to 37
constexpr Binary32 kPeriodSeconds = Binary32::FromInteger(4);

void DrawBox(rt::Runtime& rt, RandomGenerator& random) {
  Reseed(random, TimeOfDay(rt.pc()));
  const int top = ScaledRandom(NextRandom(random), kTopRows) + 1;
  const int left = ScaledRandom(NextRandom(random), kLeftColumns) + 1;
  for (std::size_t k = 0; k < kBox.size(); ++k) {
    rt.MoveCursor(static_cast<std::uint8_t>(top + static_cast<int>(k)),
                  static_cast<std::uint8_t>(left));
    rt.WriteLine(kBox[k].view());
  }
}

}  // namespace

void ShowLockScreen(rt::Runtime& rt, RandomGenerator& random) {
  for (;;) {
    rt.ClearScreen();
    rt.SetColours(colour::kYellow, colour::kBlack);
    DrawBox(rt, random);
    WaitSeconds(rt.pc(), kPeriodSeconds);
    rt.ClearScreen();
    if (!rt.ReadKeyNoWait().IsEmpty()) return;
  }
}

}  // namespace talv
