// Text for the terminal outside the screen: controls escaped in every character set, the
// set's own characters kept, and the bounded form a signal handler uses.
#include "platform/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace fundlark {
namespace {

TEST(PrintableTextTest, ControlsEscapedCharactersKept) {
  struct Case {
    std::string text;
    std::string utf8, eight_bit;  // Latin-1, Latin-9 and ASCII escape alike
  };
  const Case cases[] = {
      {"Home.txt", "Home.txt", "Home.txt"},
      {"\x1b]0;title\a\x1b[2J", "\\033]0;title\\007\\033[2J", "\\033]0;title\\007\\033[2J"},
      {"tab\tnew\nline\r\x7f", "tab\\011new\\012line\\015\\177", "tab\\011new\\012line\\015\\177"},
      {"a\\b", "a\\\\b", "a\\\\b"},
      // The euro sign's middle byte is a control to an eight-bit terminal.
      {"Caf\xc3\xa9 \xe2\x82\xac", "Caf\xc3\xa9 \xe2\x82\xac", "Caf\xc3\xa9 \xe2\\202\xac"},
      // CSI as one eight-bit byte, and as U+009B spelt in UTF-8.
      {"\x9b" "2J", "\\233" "2J", "\\233" "2J"},
      {"\xc2\x9b" "2J", "\\302\\233" "2J", "\xc2\\233" "2J"},
      // A name in an eight-bit set: its letters are no UTF-8.
      {"Caf\xe9", "Caf\\351", "Caf\xe9"},
      {"\xe2\x82", "\\342\\202", "\xe2\\202"},   // a cut UTF-8 character
      {"\xc0\xaf", "\\300\\257", "\xc0\xaf"},    // an overlong "/"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(PrintableText(c.text, Charset::kUtf8), c.utf8);
    for (Charset charset : {Charset::kLatin1, Charset::kLatin9, Charset::kAscii}) {
      EXPECT_EQ(PrintableText(c.text, charset), c.eight_bit) << static_cast<int>(charset);
    }
  }
}

TEST(PrintableTextTest, BoundedFormStopsBeforeWhatDoesNotFit) {
  char out[6];
  std::size_t at = 0;
  EXPECT_FALSE(AppendPrintable(out, sizeof out, &at, "ab\x1b" "c", Charset::kUtf8));
  EXPECT_EQ(std::string(out), "ab") << "no part of an escape";
  EXPECT_TRUE(AppendPrintable(out, sizeof out, &at, "cd", Charset::kUtf8));
  EXPECT_EQ(std::string(out), "abcd");
  EXPECT_FALSE(AppendPrintable(out, sizeof out, &at, "\xc3\xa9", Charset::kUtf8));
  EXPECT_EQ(std::string(out), "abcd") << "whole characters only";
  EXPECT_EQ(at, 4u);
}

}  // namespace
}  // namespace fundlark
