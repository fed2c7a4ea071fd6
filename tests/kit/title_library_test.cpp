/*
 * Draws two pictures out of the built library through a KitBench and checks what reached the
 * bench's sink. Each picture gets a fresh bench, so nothing in the sink carries over to the next.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tests/kit/kit_bench.h"

namespace talv {
namespace {

std::string BuiltLibrary() {
  std::ifstream in(TALV_PICTURE_LIBRARY, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The library that the build draws holds both title pictures, each filling the screen in its
// colours of the EGA's 64.
TEST(TitleLibrary, HoldsBothTitlePicturesForTheWholeScreen) {
  const std::string library = BuiltLibrary();
  // A file that cannot be opened reads as an empty string, so a missing library stops the test
  // here.
  ASSERT_GT(library.size(), 122u);
  struct Case {
    const char* name;
    std::uint8_t planes;
    std::size_t least_colours;
  };
  for (const Case& c : {Case{"TALVSHVG.PCX", 4, 14}, Case{"TALVSHEG.PCX", 1, 2}}) {
    KitBench bench;
    bench.AddLibrary(library);
    ASSERT_EQ(bench.Draw(c.name), picture_result::kDone) << c.name;
    EXPECT_EQ(bench.sink.format.width, 640) << c.name;
    EXPECT_EQ(bench.sink.format.height, 350) << c.name;
    EXPECT_EQ(bench.sink.format.planes, c.planes) << c.name;
    EXPECT_EQ(bench.sink.out_of_order, 0) << c.name;
    const std::set<std::uint8_t> used(bench.sink.screen.pixels.begin(),
                                      bench.sink.screen.pixels.end());
    EXPECT_GE(used.size(), c.least_colours) << c.name;
    for (std::uint8_t level : bench.sink.palette) {
      // Two bits for each primary give the levels 0, 55h, AAh and FFh, and three primaries make 4
      // * 4 * 4 = 64 colours.
      EXPECT_EQ(level % 0x55, 0) << c.name << ": " << int(level);
    }
  }
}

}  // namespace
}  // namespace talv
