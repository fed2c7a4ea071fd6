// The byte strings of the programs: any byte value, and a capacity that nothing passes.
#include "pc/bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace pc {
namespace {

TEST(ByteStringTest, HoldsAnyByteAndStopsAtItsCapacity) {
  ByteString<4> text(ByteView("a\0\xFF", 3));
  EXPECT_EQ(text.size(), 3u);
  EXPECT_EQ(text.view(), std::string("a\0\xFF", 3));
  EXPECT_TRUE(text.PushBack('z'));
  EXPECT_FALSE(text.PushBack('!')) << "full";
  EXPECT_EQ(text.view(), std::string("a\0\xFFz", 4));

  ByteString<5> cut;
  EXPECT_TRUE(cut.Append("ab"));
  EXPECT_FALSE(cut.Append("cdef")) << "only what fits is taken";
  EXPECT_EQ(cut, ByteView("abcde"));
  cut.clear();
  EXPECT_TRUE(cut.empty());
}

TEST(ByteStringTest, ResizeFillsNewBytesAndIsHeldToTheCapacity) {
  ByteString<6> text("ab");
  EXPECT_TRUE(text.Resize(4, '.'));
  EXPECT_EQ(text, ByteView("ab.."));
  EXPECT_TRUE(text.Resize(1));
  EXPECT_EQ(text, ByteView("a"));
  EXPECT_FALSE(text.Resize(9, '-'));
  EXPECT_EQ(text, ByteView("a-----"));
  // Strings of different capacities compare by their bytes.
  EXPECT_EQ(text, (ByteString<80>("a-----")));
  EXPECT_FALSE(text == (ByteString<80>("a----")));
}

}  // namespace
}  // namespace pc
