// Locale character sets by name, their tables, and the ASCII stand-ins for code page 437.
#include "platform/charset.h"

#include <array>
#include <cstdlib>

#include "platform/ascii_case.h"
#include "platform/cp437.h"

namespace fundlark {

namespace {

// The ASCII stand-in of every code page 437 byte, in byte order (printable ASCII for itself).
constexpr std::string_view kStandIns =
    " oov****#o#mfdd*><|!PS_|^v><L-^v"  // 00h
    " !\"#$%&'()*+,-./0123456789:;<=>?"  // 20h
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"  // 40h
    "`abcdefghijklmnopqrstuvwxyz{|}~^"  // 60h
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"  // 80h
    "aiounNao?--%%!<>.:#|++++++|+++++"  // A0h
    "++++-++++++++=+++++++++++++#####"  // C0h
    "aBGpSsutFOOd8fen=+><()/~o..vn2# "  // E0h
    ;
static_assert(kStandIns.size() == 256);

// The line-drawing letter of each line glyph from B3h to DAh: its single-line form.
constexpr std::string_view kLineLetters = "xuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl";
static_assert(kLineLetters.size() == 0xDA - 0xB3 + 1);

// Where ISO 8859-15 differs from ISO 8859-1: the byte and the character it holds instead.
struct Latin9Change {
  std::uint8_t byte;
  char32_t code_point;
};
constexpr std::array<Latin9Change, 8> kLatin9Changes = {{
    {0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
    {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178},
}};

// A locale's code set, lower case and without '-' or '_' ("ISO-8859-1" -> "iso88591").
std::string CodeSet(std::string_view locale) {
  const std::size_t dot = locale.find('.');
  if (dot == std::string_view::npos) return {};
  std::string_view set = locale.substr(dot + 1);
  set = set.substr(0, set.find('@'));
  std::string out;
  for (char ch : set) {
    if (ch != '-' && ch != '_') out += AsciiLower(ch);
  }
  return out;
}

// The character an eight-bit set holds at a byte from A0h on.
char32_t EightBitCharacter(std::uint8_t byte, Charset charset) {
  if (charset == Charset::kLatin9) {
    for (const Latin9Change& change : kLatin9Changes)
      if (change.byte == byte) return change.code_point;
  }
  return byte;
}

}  // namespace

Charset CharsetNamed(std::string_view locale) {
  if (locale.empty()) return Charset::kUtf8;
  const std::string set = CodeSet(locale);
  if (set == "utf8") return Charset::kUtf8;
  if (set == "iso88591") return Charset::kLatin1;
  if (set == "iso885915") return Charset::kLatin9;
  return Charset::kAscii;  // C, POSIX, and sets without a table here
}

Charset CharsetFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return CharsetNamed(value);
  }
  return Charset::kUtf8;
}

std::string_view LineDrawingLetters(std::uint8_t cp437) {
  if (cp437 >= 0xB3 && cp437 <= 0xDA) return kLineLetters.substr(cp437 - 0xB3, 1);
  switch (cp437) {
    case 0xB0: return "ha";  // light shade: the board of squares, else the checkerboard
    case 0xB1:
    case 0xB2: return "a";
    case 0xDB:
    case 0xDC:
    case 0xDD:
    case 0xDE:
    case 0xDF: return "0a";  // blocks and half blocks: the solid block
    default: return {};
  }
}

bool SingleByteCharset(Charset charset) { return charset == Charset::kLatin1 || charset == Charset::kLatin9; }

std::optional<std::string> CharsetBytes(char32_t code_point, Charset charset) {
  if (code_point >= 0x20 && code_point < 0x7F) return std::string(1, static_cast<char>(code_point));
  if (charset == Charset::kUtf8) return Utf8Encode(code_point);
  if (!SingleByteCharset(charset)) return std::nullopt;
  for (int byte = 0xA0; byte <= 0xFF; ++byte) {
    if (EightBitCharacter(static_cast<std::uint8_t>(byte), charset) == code_point) {
      return std::string(1, static_cast<char>(byte));
    }
  }
  return std::nullopt;
}

char AsciiStandIn(std::uint8_t cp437) { return kStandIns[cp437]; }

std::string Cp437ToCharset(std::string_view cp437_text, Charset charset) {
  std::string out;
  for (char ch : cp437_text) {
    const std::uint8_t byte = static_cast<std::uint8_t>(ch);
    const std::optional<std::string> bytes = CharsetBytes(Cp437ToUnicode(byte), charset);
    out += bytes ? *bytes : std::string(1, AsciiStandIn(byte));
  }
  return out;
}

std::optional<std::uint8_t> CharsetByteToCp437(std::uint8_t byte, Charset charset) {
  if (byte < 0x80) return byte;
  if (!SingleByteCharset(charset) || byte < 0xA0) return std::nullopt;
  return UnicodeToCp437(EightBitCharacter(byte, charset));
}

std::optional<std::uint8_t> TypedCharsetByte(std::uint8_t byte, Charset charset) {
  if (byte < 0x80) return byte;
  if (!SingleByteCharset(charset) || byte < 0xA0) return std::nullopt;
  return TypedCp437(EightBitCharacter(byte, charset));
}

}  // namespace fundlark
