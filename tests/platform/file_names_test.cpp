// File names between the screen's code page 437 and the locale's character set: which
// character set the locale variables choose, and the conversion both ways.
#include "platform/file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace fundlark {
namespace {

TEST(FileNamesTest, TheFirstLocaleVariableSetChoosesTheCharacterSet) {
  struct Case {
    const char* lc_all;
    const char* lc_ctype;
    const char* lang;
    NameCharset charset;
  };
  const Case cases[] = {
      {nullptr, nullptr, "en_GB.UTF-8", NameCharset::kUtf8},
      {nullptr, nullptr, "C.utf8", NameCharset::kUtf8},
      {nullptr, "de_DE.Utf-8@euro", "C", NameCharset::kUtf8},
      {"C", "en_US.UTF-8", "en_US.UTF-8", NameCharset::kCp437},
      {"", "", "en_US.UTF-8", NameCharset::kUtf8},
      {nullptr, "POSIX", "en_US.UTF-8", NameCharset::kCp437},
      {nullptr, nullptr, "de_DE.ISO-8859-1", NameCharset::kCp437},
      {nullptr, nullptr, nullptr, NameCharset::kCp437},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameCharsetOf(c.lc_all, c.lc_ctype, c.lang), c.charset)
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_ctype ? c.lc_ctype : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

// A typed name becomes UTF-8 and comes back to the same code page 437 bytes; a file name
// that is not UTF-8 shows its own bytes, a character the code page lacks shows as "?".
TEST(FileNamesTest, NamesBetweenTheScreenAndUtf8) {
  struct Case {
    std::string screen;
    std::string file;
  };
  const Case cases[] = {
      {"Caf\x82", "Caf\xc3\xa9"},
      {"\x9c fund", "\xc2\xa3 fund"},
      {"\xe1\xb0\xdb", "\xc3\x9f\xe2\x96\x91\xe2\x96\x88"},
      {"plain-Name_1", "plain-Name_1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileNameFromCp437(c.screen, NameCharset::kUtf8), c.file);
    EXPECT_EQ(Cp437FromFileName(c.file, NameCharset::kUtf8), c.screen);
    EXPECT_EQ(FileNameFromCp437(c.screen, NameCharset::kCp437), c.screen);
    EXPECT_EQ(Cp437FromFileName(c.file, NameCharset::kCp437), c.file);
  }
  EXPECT_EQ(Cp437FromFileName("Caf\x82.txt", NameCharset::kUtf8), "Caf\x82.txt");
  EXPECT_EQ(Cp437FromFileName("\xe2\x82\xac 5\xf0\x9f\x99\x82", NameCharset::kUtf8), "? 5?");
  EXPECT_EQ(Cp437FromFileName("a\xc3", NameCharset::kUtf8), "a\xc3");

  // Every byte of the code page's upper half has a UTF-8 form that leads back to it.
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const std::string typed(1, static_cast<char>(byte));
    const std::string file = FileNameFromCp437(typed, NameCharset::kUtf8);
    EXPECT_NE(file, typed) << byte;
    EXPECT_EQ(Cp437FromFileName(file, NameCharset::kUtf8), typed) << byte;
  }
}

}  // namespace
}  // namespace fundlark
