// The key test's hints: which bytes are an Alt key sent as the eighth bit, and the setting
// the hint then names.
#include "platform/key_test.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace fundlark {
namespace {

struct EightBitCase {
  const char* bytes;
  std::optional<char> alt;
};

TEST(KeyHintTest, EightBitCharactersAreAltKeys) {
  const EightBitCase cases[] = {
      {"\xc2\xbd", '='},    // ½: Alt-=
      {"\xc2\xb1", '1'},    // ±: Alt-1
      {"\xc3\xa4", 'd'},    // ä: Alt-d
      {"\xc3\x83", 'C'},    // Ã: Alt-C (Shift held)
      {"\xc2\xa0", ' '},    // no-break space: Alt-Space
      {"\xe4", 'd'},        // the same sent as one byte, outside UTF-8
      {"\xc3\xbf", std::nullopt},  // ÿ: the eighth bit on DEL, no typed character
      {"\xc2\x85", std::nullopt},  // a C1 control
      {"a", std::nullopt},
      {"\x1b" "d", std::nullopt},  // Alt already as an Esc prefix
      {"\xe2\x95\x90", std::nullopt},  // ═: beyond U+00FF
      {"\x7f", std::nullopt},
  };
  for (const EightBitCase& c : cases) {
    EXPECT_EQ(EightBitAltCharacter(c.bytes), c.alt) << c.bytes;
  }
}

TEST(KeyHintTest, HintNamesTheAltKeyAndTheSetting) {
  const std::string hint = KeyHint(DecodedKey{AsciiKey(0x84), "\xc3\xa4"});
  EXPECT_NE(hint.find("Alt-D"), std::string::npos) << hint;
  EXPECT_NE(hint.find("\"Meta sends Escape\""), std::string::npos) << hint;
  EXPECT_LE(hint.size(), 80u) << "one screen row";
  EXPECT_EQ(KeyHint(DecodedKey{AsciiKey('d'), "d"}), "");
}

// The terminal's line fits the screen's 80 columns whatever TERM holds, and says the
// description only where it is not TERM's own.
TEST(KeyTestInfoTest, TerminalLineFitsTheScreen) {
  struct Case {
    const char* term;
    std::string description;
    int colours;
    std::string line;  // before the Esc wait, which closes every line
  };
  const std::string wait = "  Esc wait " + std::to_string(kEscDelayMs) + " ms";
  const std::string long_term(120, 'x');
  const std::string long_rest = "...  description xterm  colours 8" + wait;
  const Case cases[] = {
      {"xterm-256color", "xterm-256color", 256, "TERM=xterm-256color  colours 256"},
      {"rxvt-unicode-256color", "rxvt-unicode-256color", 88, "TERM=rxvt-unicode-256color  colours 88"},
      {"screen.xterm-256color", "xterm", 8, "TERM=screen.xterm-256color  description xterm  colours 8"},
      {nullptr, "xterm", 8, "TERM=(unset)  description xterm  colours 8"},
  };
  for (const Case& c : cases) {
    const std::string line = TerminalInfoLine(c.term, c.description, c.colours);
    EXPECT_EQ(line, c.line + wait);
    EXPECT_LE(line.size(), 80u);
  }
  // TERM is cut to what the rest leaves of the 80 columns.
  const std::string line = TerminalInfoLine(long_term.c_str(), "xterm", 8);
  EXPECT_EQ(line, "TERM=" + std::string(80 - 5 - long_rest.size(), 'x') + long_rest);
}

}  // namespace
}  // namespace fundlark
