// The character set of the user's locale, taken by its name alone (no generated locales, no
// conversion library): UTF-8, ASCII, or one of the two Western eight-bit sets. Code page 437
// text goes out in it, with a close ASCII stand-in for what it lacks, and typed characters
// in it come back as code page 437 bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fundlark {

enum class Charset { kUtf8, kAscii, kLatin1, kLatin9 };

// The character set a locale name says ("de_DE.ISO-8859-15", "C.UTF-8", "POSIX"): UTF-8 when
// it says so or is empty; ASCII for C, POSIX and every set without a table here.
Charset CharsetNamed(std::string_view locale);

// The character set of the first of LC_ALL, LC_CTYPE and LANG that is set; UTF-8 when none is.
Charset CharsetFromEnvironment();

// The bytes of a character in the set, or nothing when the set lacks it. Never a byte from
// 80h to 9Fh, which eight-bit terminals take as controls.
std::optional<std::string> CharsetBytes(char32_t code_point, Charset charset);

// A printable ASCII character that stands for a code page 437 byte's glyph ('+' for corners,
// 'e' for an accented e, '#' for a block).
char AsciiStandIn(std::uint8_t cp437);

// Code page 437 text in the set: each byte's glyph, or its ASCII stand-in where the set
// lacks it.
std::string Cp437ToCharset(std::string_view cp437_text, Charset charset);

// The code page 437 byte a typed byte of an eight-bit set stands for, if the code page has
// that character (none for ASCII and UTF-8, whose bytes from 80h on are not characters alone).
std::optional<std::uint8_t> CharsetByteToCp437(std::uint8_t byte, Charset charset);
// The same for a typed byte, which takes TypedCp437's look-alike where the code page lacks
// the character (ISO 8859-15's euro sign).
std::optional<std::uint8_t> TypedCharsetByte(std::uint8_t byte, Charset charset);

// The letters of the VT100 line-drawing set that draw a code page 437 line or block glyph,
// best first (double lines take single ones, blocks the checkerboard where the solid block
// is missing); empty for every other glyph.
std::string_view LineDrawingLetters(std::uint8_t cp437);

// Whether the set has one byte per character (its bytes from A0h on are characters).
bool SingleByteCharset(Charset charset);

}  // namespace fundlark
