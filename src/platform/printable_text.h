// Text on its way to the terminal or standard error outside the screen (messages naming
// files, options, the terminal type): every control character escaped, so that a name
// holding escape sequences shows them instead of running them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/charset.h"

namespace fundlark {

// Appends text to out[*at ..] with each control character written as a backslash and three
// octal digits ("\033" for Esc) and a backslash as two: the bytes below 20h and 7Fh, and the
// C1 controls of the character set (in UTF-8 the characters U+0080 to U+009F, and any byte
// that is no part of a UTF-8 character; elsewhere the bytes 80h to 9Fh). Stops before a
// character that does not fit, keeping a closing zero byte; false then. Async-signal-safe.
bool AppendPrintable(char* out, std::size_t capacity, std::size_t* at, std::string_view text,
                     Charset charset);

// The same as a string.
std::string PrintableText(std::string_view text, Charset charset);

}  // namespace fundlark
