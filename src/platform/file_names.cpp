// File names between code page 437 and the locale's character set.
#include "platform/file_names.h"

#include <cstdint>
#include <optional>

#include "platform/cp437.h"

namespace fundlark {

namespace {

// The length of the UTF-8 character at the front, or 0 when the bytes there are not one.
std::size_t Utf8Length(std::string_view bytes) {
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  if (length == 0 || bytes.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<std::uint8_t>(bytes[i]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// The code page 437 byte whose glyph the UTF-8 character is, or "?" for one it lacks; looked
// up among the UTF-8 forms of the code page's upper half.
char Cp437OfUtf8(std::string_view character) {
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (Utf8Encode(Cp437ToUnicode(static_cast<std::uint8_t>(byte))) == character) {
      return static_cast<char>(byte);
    }
  }
  return '?';
}

// The set names are spelt in. The C locale's ASCII has no letters beyond it, and what its
// terminal sends beyond ASCII is read as UTF-8 (as the key decoder does), so a name typed
// there keeps those very bytes and opens again by the name typed on the command line.
Charset NameCharset(Charset charset) { return charset == Charset::kAscii ? Charset::kUtf8 : charset; }

}  // namespace

// A name is converted whole or not at all, so that it is never spelt in two sets at once.
std::string FileNameFromCp437(std::string_view typed, Charset locale_charset) {
  const Charset charset = NameCharset(locale_charset);
  std::string name;
  for (const char c : typed) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x80) {
      name += c;
      continue;
    }
    const std::optional<std::string> bytes = CharsetBytes(Cp437ToUnicode(byte), charset);
    if (!bytes) return std::string(typed);
    name += *bytes;
  }
  return name;
}

// ASCII passes through; above it, one character of the set at a time.
std::string Cp437FromFileName(std::string_view name, Charset locale_charset) {
  const Charset charset = NameCharset(locale_charset);
  std::string shown;
  std::size_t i = 0;
  while (i < name.size()) {
    const auto byte = static_cast<std::uint8_t>(name[i]);
    if (byte < 0x80) {
      shown += name[i++];
    } else if (charset == Charset::kUtf8) {
      const std::size_t length = Utf8Length(name.substr(i));
      shown += length == 0 ? name[i] : Cp437OfUtf8(name.substr(i, length));
      i += length == 0 ? 1 : length;
    } else {
      // Bytes 80h to 9Fh are no character of an eight-bit set.
      const std::optional<std::uint8_t> cp437 = CharsetByteToCp437(byte, charset);
      shown += cp437 ? static_cast<char>(*cp437) : byte < 0xA0 ? name[i] : '?';
      ++i;
    }
  }
  return shown;
}

}  // namespace fundlark
