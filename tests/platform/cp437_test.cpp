// The code page 437 table: every byte has a glyph, the pictures of the control codes, the
// way back from typed characters, and UTF-8.
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace fundlark {
namespace {

TEST(Cp437Test, EveryByteHasItsOwnGlyphAndMapsBack) {
  std::set<char32_t> seen;
  for (int byte = 1; byte < 256; ++byte) {
    const char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    EXPECT_GE(glyph, 0x20u) << byte;  // nothing reaches the terminal as a control code
    EXPECT_TRUE(seen.insert(glyph).second) << "glyph shared by byte " << byte;
    EXPECT_EQ(UnicodeToCp437(glyph), byte) << byte;
  }
}

TEST(Cp437Test, NulShowsBlankAndBlankMapsToSpace) {
  EXPECT_EQ(Cp437ToUnicode(0x00), U' ');
  EXPECT_EQ(UnicodeToCp437(U' '), 0x20);
}

TEST(Cp437Test, KnownGlyphs) {
  struct Known {
    std::uint8_t byte;
    char32_t glyph;
  };
  for (Known k : {Known{0x01, U'☺'}, Known{0x03, U'♥'}, Known{0x0F, U'☼'}, Known{0x10, U'►'},
                  Known{0x1A, U'→'}, Known{0x1F, U'▼'}, Known{0x41, U'A'}, Known{0x7F, U'⌂'},
                  Known{0x82, U'é'}, Known{0x9C, U'£'}, Known{0xB0, U'░'}, Known{0xC9, U'╔'},
                  Known{0xCD, U'═'}, Known{0xDB, U'█'}, Known{0xE1, U'ß'}, Known{0xFF, 0xA0}}) {
    EXPECT_EQ(Cp437ToUnicode(k.byte), k.glyph) << int(k.byte);
  }
}

TEST(Cp437Test, TypedCharactersOutsideTheTable) {
  EXPECT_EQ(UnicodeToCp437(U'€'), std::nullopt);
  EXPECT_EQ(UnicodeToCp437(U'ā'), std::nullopt);
  EXPECT_EQ(UnicodeToCp437(U'β'), 0xE1);  // drawn by the sharp s
  EXPECT_EQ(UnicodeToCp437(U'μ'), 0xE6);
}

TEST(Cp437Test, Utf8Encoding) {
  EXPECT_EQ(Utf8Encode(U'A'), "A");
  EXPECT_EQ(Utf8Encode(U'é'), "\xc3\xa9");
  EXPECT_EQ(Utf8Encode(U'═'), "\xe2\x95\x90");
  EXPECT_EQ(Utf8Encode(0x1F600), "\xf0\x9f\x98\x80");
  EXPECT_EQ(Utf8Encode(0xD800), "");
  EXPECT_EQ(Utf8Encode(0x110000), "");
}

}  // namespace
}  // namespace fundlark
