#include "pc/term/terminal/monochrome_attribute.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(MonochromeAttribute, LooksAsOnAMonochromeDisplay) {
  struct Case {
    std::uint8_t attribute;
    MonochromeLook look;  // invisible, underline, bright, reverse, blink
  };
  const Case cases[] = {
      {0x07, {}},
      {0x0F, {.bright = true}},
      {0x87, {.blink = true}},
      {0x8F, {.bright = true, .blink = true}},
      {0x01, {.underline = true}},
      {0x09, {.underline = true, .bright = true}},
      {0x89, {.underline = true, .bright = true, .blink = true}},
      {0x70, {.reverse = true}},
      {0xF0, {.reverse = true, .blink = true}},
      // Bright makes the black foreground of reverse video no brighter.
      {0x78, {.reverse = true}},
      {0xF8, {.reverse = true, .blink = true}},
      // Black on black hides the character, bright or blinking.
      {0x00, {.invisible = true}},
      {0x08, {.invisible = true}},
      {0x80, {.invisible = true}},
      {0x88, {.invisible = true}},
      // The display knows no colours: the other backgrounds and foregrounds are normal text,
      // and foreground 1 underlines on any background.
      {0x17, {}},
      {0x1F, {.bright = true}},
      {0x06, {}},
      {0x71, {.underline = true}},
      {0x4E, {.bright = true}},
  };
  for (const Case& c : cases) {
    const MonochromeLook look = LookOfMonochrome(c.attribute);
    EXPECT_EQ(look, c.look) << std::hex << int{c.attribute} << ": invisible " << look.invisible
                            << " underline " << look.underline << " bright " << look.bright
                            << " reverse " << look.reverse << " blink " << look.blink;
  }
}

}  // namespace
}  // namespace pc
