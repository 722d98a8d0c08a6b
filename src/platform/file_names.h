// File names in the locale's character set: a name as the screen holds it (code page 437)
// and as the file system keeps it, both ways.
#pragma once

#include <string>
#include <string_view>

#include "platform/charset.h"

namespace fundlark {

// A name typed on the screen as a file name: each code page 437 character outside ASCII in
// the set's bytes (UTF-8 has them all). In the C locale (ASCII) names are spelt in UTF-8, the
// bytes its terminal sent for them. Where an eight-bit set lacks one of the name's
// characters, the name keeps the code page 437 bytes.
std::string FileNameFromCp437(std::string_view typed, Charset charset);
// A file name as the screen shows it: each character of the set as its code page 437 byte,
// "?" where the code page lacks it; bytes that are no character of the set (as in a name
// kept in code page 437) stay as they are.
std::string Cp437FromFileName(std::string_view name, Charset charset);

}  // namespace fundlark
