// File names between code page 437 and the locale's character set.
#include "platform/file_names.h"

#include <cstdint>
#include <cstdlib>

#include "platform/cp437.h"

namespace fundlark {

namespace {

// True when the locale's name says UTF-8 ("en_GB.UTF-8", "C.utf8"), in any letter case.
bool NamesUtf8(std::string_view locale) {
  std::string lower(locale);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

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

}  // namespace

// An unset or empty variable passes the choice on to the next one.
NameCharset NameCharsetOf(const char* lc_all, const char* lc_ctype, const char* lang) {
  for (const char* value : {lc_all, lc_ctype, lang}) {
    if (value != nullptr && *value != '\0') {
      return NamesUtf8(value) ? NameCharset::kUtf8 : NameCharset::kCp437;
    }
  }
  return NameCharset::kCp437;
}

// Read once where the file services are made; the environment is not changed later.
NameCharset LocaleNameCharset() {
  return NameCharsetOf(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

// Every code page 437 character has a UTF-8 form, so no typed name is refused.
std::string FileNameFromCp437(std::string_view typed, NameCharset charset) {
  if (charset == NameCharset::kCp437) return std::string(typed);
  std::string name;
  for (const char c : typed) {
    const auto byte = static_cast<std::uint8_t>(c);
    name += byte < 0x80 ? std::string(1, c) : Utf8Encode(Cp437ToUnicode(byte));
  }
  return name;
}

// Each character is looked up among the UTF-8 forms of the code page's upper half.
std::string Cp437FromFileName(std::string_view name, NameCharset charset) {
  if (charset == NameCharset::kCp437) return std::string(name);
  std::string shown;
  std::size_t i = 0;
  while (i < name.size()) {
    const bool ascii = static_cast<std::uint8_t>(name[i]) < 0x80;
    const std::size_t length = ascii ? 0 : Utf8Length(name.substr(i));
    if (length == 0) {
      shown += name[i++];
      continue;
    }
    char byte = '?';
    for (int b = 0x80; b <= 0xFF; ++b) {
      if (Utf8Encode(Cp437ToUnicode(static_cast<std::uint8_t>(b))) == name.substr(i, length)) {
        byte = static_cast<char>(b);
        break;
      }
    }
    shown += byte;
    i += length;
  }
  return shown;
}

}  // namespace fundlark
