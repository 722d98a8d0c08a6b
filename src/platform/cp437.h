// Code page 437, the character set of the cell buffer: each byte's glyph as a Unicode code
// point, the way back for typed characters, and the UTF-8 form the terminal is sent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fundlark {

// The glyph a code page 437 byte shows; 00h shows as a blank, 01h-1Fh and 7Fh as the
// PC's pictures (smileys, card suits, arrows, the house).
char32_t Cp437ToUnicode(std::uint8_t byte);

// The code page 437 byte that shows this character, or nothing when the code page lacks it.
// A blank maps to 20h (never 00h).
std::optional<std::uint8_t> UnicodeToCp437(char32_t code_point);

// The length of the UTF-8 character of two to four bytes starting at text[at], its code point
// in code_point; 0 for ASCII and for bytes that are no character there (cut off, overlong,
// a surrogate, past U+10FFFF).
std::size_t Utf8CharAt(std::string_view text, std::size_t at, char32_t* code_point);

// UTF-8 text in code page 437: each character's byte, '?' for one the code page lacks and
// for each malformed byte.
std::string Utf8ToCp437(std::string_view utf8);

// The byte a typed character arrives as: the one that shows it, or for the euro sign, which
// the code page lacks, EEh (epsilon), so that an amount can be typed with it.
std::optional<std::uint8_t> TypedCp437(char32_t code_point);

// The UTF-8 bytes of one code point (nothing for values outside Unicode or surrogates).
std::string Utf8Encode(char32_t code_point);

}  // namespace fundlark
