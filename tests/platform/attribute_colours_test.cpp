// PC attributes as terminal colours and as monochrome renditions.
#include "platform/attribute_colours.h"

#include <gtest/gtest.h>

namespace fundlark {
namespace {

TEST(AttributeColoursTest, PcColourOrderToAnsi) {
  const int expected[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int pc = 0; pc < 8; ++pc) EXPECT_EQ(AnsiColour(pc), expected[pc]) << pc;
}

TEST(AttributeColoursTest, ColourAttributes) {
  struct Case {
    std::uint8_t attr;
    ColourDepth depth;
    CellStyle style;
  };
  const Case cases[] = {
      // white on blue, the editor's done attribute
      {0x1F, ColourDepth::kSixteen, {15, 4, false, false, false}},
      {0x1F, ColourDepth::kEight, {7, 4, true, false, false}},
      // black on light grey, the editing attribute
      {0x70, ColourDepth::kSixteen, {0, 7, false, false, false}},
      // green on black
      {0x02, ColourDepth::kEight, {2, 0, false, false, false}},
      // yellow (bright brown) on red, blinking
      {0xCE, ColourDepth::kSixteen, {11, 1, false, true, false}},
      {0xCE, ColourDepth::kEight, {3, 1, true, true, false}},
      // cyan on magenta
      {0x53, ColourDepth::kEight, {6, 5, false, false, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StyleForAttribute(c.attr, c.depth), c.style) << int(c.attr);
  }
}

TEST(AttributeColoursTest, MonochromeAttributes) {
  struct Case {
    std::uint8_t attr;
    bool bold;
    bool blink;
    bool reverse;
  };
  const Case cases[] = {
      {0x07, false, false, false},  // normal
      {0x0F, true, false, false},   // bright
      {0x70, false, false, true},   // reverse
      {0x78, true, false, true},
      {0x30, false, false, true},   // cyan background is light
      {0x20, false, false, true},   // so is green
      {0x1F, true, false, false},   // blue background is dark
      {0x4E, true, false, false},
      {0x87, false, true, false},
  };
  for (const Case& c : cases) {
    CellStyle style = StyleForAttribute(c.attr, ColourDepth::kMonochrome);
    EXPECT_EQ(style.bold, c.bold) << int(c.attr);
    EXPECT_EQ(style.blink, c.blink) << int(c.attr);
    EXPECT_EQ(style.reverse, c.reverse) << int(c.attr);
  }
}

}  // namespace
}  // namespace fundlark
