// File names between the screen's code page 437 and the locale's character set, both ways.
#include "platform/file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace fundlark {
namespace {

// A typed name spelt in each set and shown again as typed; in the C locale (ASCII) a name
// keeps the UTF-8 bytes its terminal sent, so that it opens again by the name typed.
TEST(FileNamesTest, TypedNamesInEachCharacterSet) {
  struct Case {
    Charset charset;
    std::string screen;
    std::string file;
  };
  const Case cases[] = {
      {Charset::kUtf8, "Caf\x82", "Caf\xc3\xa9"},
      {Charset::kUtf8, "\x9c fund", "\xc2\xa3 fund"},
      {Charset::kUtf8, "\xe1\xb0\xdb", "\xc3\x9f\xe2\x96\x91\xe2\x96\x88"},
      {Charset::kUtf8, "plain-Name_1", "plain-Name_1"},
      {Charset::kLatin1, "Caf\x82 \x9c", "Caf\xe9 \xa3"},
      {Charset::kLatin9, "\x82t\x82", "\xe9t\xe9"},
      {Charset::kAscii, "Caf\x82", "Caf\xc3\xa9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(FileNameFromCp437(c.screen, c.charset), c.file);
    EXPECT_EQ(Cp437FromFileName(c.file, c.charset), c.screen);
  }
}

// A set that lacks one of a typed name's characters keeps the typed bytes (the block DBh
// has no ISO 8859-1 form).
TEST(FileNamesTest, ANameTheSetCannotSpellKeepsItsBytes) {
  EXPECT_EQ(FileNameFromCp437("Caf\x82 \xdb", Charset::kLatin1), "Caf\x82 \xdb");
  EXPECT_EQ(FileNameFromCp437("\x82\xdb", Charset::kLatin9), "\x82\xdb");
}

// File names not typed here: bytes that are no character of the set show as they are (a
// name kept in code page 437), a character the code page lacks shows as "?".
TEST(FileNamesTest, OtherFileNamesOnTheScreen) {
  EXPECT_EQ(Cp437FromFileName("Caf\x82.txt", Charset::kUtf8), "Caf\x82.txt");
  EXPECT_EQ(Cp437FromFileName("\xe2\x82\xac 5\xf0\x9f\x99\x82", Charset::kUtf8), "? 5?");
  EXPECT_EQ(Cp437FromFileName("a\xc3", Charset::kUtf8), "a\xc3");
  EXPECT_EQ(Cp437FromFileName("Caf\x82\xa4", Charset::kLatin1), "Caf\x82?");
  EXPECT_EQ(Cp437FromFileName("\xa4", Charset::kLatin9), "?");

  // Every byte of the code page's upper half has a UTF-8 form that leads back to it.
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const std::string typed(1, static_cast<char>(byte));
    const std::string file = FileNameFromCp437(typed, Charset::kUtf8);
    EXPECT_NE(file, typed) << byte;
    EXPECT_EQ(Cp437FromFileName(file, Charset::kUtf8), typed) << byte;
  }
}

}  // namespace
}  // namespace fundlark
