// The locale's character set: read from the right variable, named loosely as locales are;
// code page 437 text written in it without an eight-bit control byte; typed bytes of an
// eight-bit set taken back as code page 437 characters.
#include "platform/charset.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/cp437.h"
#include "platform/key_decoder.h"
#include "platform/decoded_keys.h"

namespace fundlark {
namespace {

TEST(CharsetTest, NamedByTheLocalesCodeSet) {
  const struct {
    const char* locale;
    Charset charset;
  } kCases[] = {
      {"", Charset::kUtf8},
      {"en_US.UTF-8", Charset::kUtf8},
      {"C.utf8", Charset::kUtf8},
      {"de_DE.UTF-8@euro", Charset::kUtf8},
      {"C", Charset::kAscii},
      {"POSIX", Charset::kAscii},
      {"fr_FR", Charset::kAscii},  // no code set named: none assumed
      {"de_DE.ISO-8859-1", Charset::kLatin1},
      {"de_DE.iso88591", Charset::kLatin1},
      {"fr_FR.ISO8859-15@euro", Charset::kLatin9},
      {"ru_RU.KOI8-R", Charset::kAscii},
      {"ja_JP.eucJP", Charset::kAscii},
  };
  for (const auto& c : kCases) EXPECT_EQ(CharsetNamed(c.locale), c.charset) << c.locale;
}

// Sets a variable for one test and puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// LC_ALL before LC_CTYPE before LANG; an empty one counts as not set; none at all is UTF-8.
TEST(CharsetTest, FirstSetVariableDecides) {
  {
    ScopedVariable all("LC_ALL", "C"), ctype("LC_CTYPE", "de_DE.UTF-8"), lang("LANG", "de_DE.ISO-8859-1");
    EXPECT_EQ(CharsetFromEnvironment(), Charset::kAscii);
  }
  {
    ScopedVariable all("LC_ALL", ""), ctype("LC_CTYPE", "de_DE.ISO-8859-15"), lang("LANG", "C");
    EXPECT_EQ(CharsetFromEnvironment(), Charset::kLatin9);
  }
  {
    ScopedVariable all("LC_ALL", nullptr), ctype("LC_CTYPE", nullptr), lang("LANG", "POSIX");
    EXPECT_EQ(CharsetFromEnvironment(), Charset::kAscii);
  }
  {
    ScopedVariable all("LC_ALL", nullptr), ctype("LC_CTYPE", nullptr), lang("LANG", nullptr);
    EXPECT_EQ(CharsetFromEnvironment(), Charset::kUtf8);
  }
}

// Every code page 437 byte goes out in every set as something printable, never as a byte
// from 80h to 9Fh, and as the character itself where the set has it.
TEST(CharsetTest, Cp437TextInEachSet) {
  for (Charset charset : {Charset::kAscii, Charset::kLatin1, Charset::kLatin9}) {
    for (int byte = 1; byte < 256; ++byte) {
      const std::string out = Cp437ToCharset(std::string(1, static_cast<char>(byte)), charset);
      ASSERT_EQ(out.size(), 1u) << byte;
      const auto b = static_cast<unsigned char>(out[0]);
      EXPECT_TRUE(b >= 0x20 && b != 0x7F && (b < 0x80 || b >= 0xA0)) << "byte " << byte << " gives " << int{b};
      EXPECT_TRUE(charset != Charset::kAscii || b < 0x80) << byte;
    }
  }
  const struct {
    const char* cp437;
    Charset charset;
    const char* out;
  } kCases[] = {
      {"Caf\x82 \xAB", Charset::kLatin1, "Caf\xE9 \xBD"},
      {"Caf\x82 \xAB", Charset::kLatin9, "Caf\xE9 %"},  // no one-half in ISO 8859-15
      {"Caf\x82 \xAB", Charset::kAscii, "Caf\x65 %"},
      {"\xC9\xCD\xBB\xBA\xC8\xC4\xD9", Charset::kAscii, "+=+|+-+"},
      {"\x9C\xE1\xF8\xFD", Charset::kLatin1, "\xA3\xDF\xB0\xB2"},
      {"\x9C\xE1\xF8\xFD", Charset::kAscii, "LBo2"},
      {"Z\x81rich", Charset::kUtf8, "Z\xC3\xBCrich"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Cp437ToCharset(c.cp437, c.charset), c.out) << c.cp437;
}

// A typed byte of an eight-bit set is the code page 437 character it shows, if any; the
// decoder takes it as a key in such a locale and keeps reading UTF-8 otherwise.
TEST(CharsetTest, TypedEightBitCharacters) {
  EXPECT_EQ(CharsetByteToCp437(0xE4, Charset::kLatin1), 0x84);  // a umlaut
  EXPECT_EQ(CharsetByteToCp437(0xBD, Charset::kLatin1), 0xAB);  // one half
  EXPECT_EQ(CharsetByteToCp437(0xBD, Charset::kLatin9), std::nullopt);  // oe ligature
  EXPECT_EQ(CharsetByteToCp437(0xA4, Charset::kLatin9), std::nullopt);  // euro sign
  EXPECT_EQ(CharsetByteToCp437(0x9B, Charset::kLatin1), std::nullopt);  // a control
  EXPECT_EQ(CharsetByteToCp437(0xE4, Charset::kUtf8), std::nullopt);
  EXPECT_EQ(CharsetByteToCp437('x', Charset::kAscii), 'x');
  // Typed, the euro sign takes its look-alike; nothing else differs.
  EXPECT_EQ(TypedCharsetByte(0xA4, Charset::kLatin9), 0xEE);
  EXPECT_EQ(TypedCharsetByte(0xE4, Charset::kLatin1), 0x84);
  EXPECT_EQ(TypedCharsetByte(0xBD, Charset::kLatin9), std::nullopt);

  KeyDecoder latin1({}, 0x7F, Charset::kLatin1);
  latin1.Feed("\xE4\xA4", 0);
  EXPECT_EQ(NextKey(latin1, 0), AsciiKey(0x84));
  EXPECT_EQ(NextKey(latin1, 0), std::nullopt) << "the currency sign has no code page 437 byte";
  EXPECT_FALSE(Holding(latin1));
  KeyDecoder utf8;
  utf8.Feed("\xC3\xA4", 0);
  EXPECT_EQ(NextKey(utf8, 0), AsciiKey(0x84));
}

}  // namespace
}  // namespace fundlark
