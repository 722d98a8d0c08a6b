// Control characters escaped for the terminal.
#include "platform/printable_text.h"

#include "platform/cp437.h"

namespace fundlark {

namespace {

// The longest escape of one byte: a backslash and three octal digits.
constexpr std::size_t kEscapeLength = 4;

// Appends bytes as they are, when they fit with the closing zero.
bool AppendBytes(char* out, std::size_t capacity, std::size_t* at, std::string_view bytes) {
  if (*at + bytes.size() + 1 > capacity) return false;
  for (const char byte : bytes) out[(*at)++] = byte;
  out[*at] = '\0';
  return true;
}

// Appends the escape of one byte.
bool AppendEscape(char* out, std::size_t capacity, std::size_t* at, unsigned char byte) {
  if (byte == '\\') return AppendBytes(out, capacity, at, "\\\\");
  const char escape[kEscapeLength] = {'\\', static_cast<char>('0' + (byte >> 6)),
                                      static_cast<char>('0' + (byte >> 3 & 7)),
                                      static_cast<char>('0' + (byte & 7))};
  return AppendBytes(out, capacity, at, std::string_view(escape, kEscapeLength));
}

}  // namespace

bool AppendPrintable(char* out, std::size_t capacity, std::size_t* at, std::string_view text,
                     Charset charset) {
  if (capacity == 0) return false;
  if (*at >= capacity) *at = capacity - 1;
  out[*at] = '\0';
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F || byte == '\\') {
      if (!AppendEscape(out, capacity, at, byte)) return false;
      ++i;
      continue;
    }
    if (byte < 0x80) {
      if (!AppendBytes(out, capacity, at, text.substr(i, 1))) return false;
      ++i;
      continue;
    }
    if (charset == Charset::kUtf8) {
      char32_t code_point = 0;
      const std::size_t length = Utf8CharAt(text, i, &code_point);
      if (length > 0 && code_point >= 0xA0) {
        if (!AppendBytes(out, capacity, at, text.substr(i, length))) return false;
        i += length;
        continue;
      }
      // A C1 control spelt in UTF-8, or a byte of no character: each byte escaped.
      const std::size_t bytes = length > 0 ? length : 1;
      for (std::size_t k = 0; k < bytes; ++k) {
        if (!AppendEscape(out, capacity, at, static_cast<unsigned char>(text[i + k]))) return false;
      }
      i += bytes;
      continue;
    }
    const bool c1 = byte < 0xA0;
    if (!(c1 ? AppendEscape(out, capacity, at, byte) : AppendBytes(out, capacity, at, text.substr(i, 1)))) {
      return false;
    }
    ++i;
  }
  return true;
}

std::string PrintableText(std::string_view text, Charset charset) {
  std::string out(text.size() * kEscapeLength + 1, '\0');
  std::size_t at = 0;
  AppendPrintable(out.data(), out.size(), &at, text, charset);
  out.resize(at);
  return out;
}

}  // namespace fundlark
