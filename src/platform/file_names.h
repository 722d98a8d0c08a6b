// File names in the locale's character set: which one the locale names, and the conversion
// between a name as the screen holds it (code page 437) and as the file system keeps it.
#pragma once

#include <string>
#include <string_view>

namespace fundlark {

// How file names are spelled: in UTF-8, or in the code page 437 bytes the screen holds
// (where the locale names no character set that has the code page's letters).
enum class NameCharset { kCp437, kUtf8 };

// The character set of the locale the variables choose, as the C library takes them: LC_ALL,
// else LC_CTYPE, else LANG, the first one set and not empty (a null pointer is unset).
NameCharset NameCharsetOf(const char* lc_all, const char* lc_ctype, const char* lang);
// The same for this process's environment.
NameCharset LocaleNameCharset();

// A name typed on the screen as a file name: in UTF-8 each code page 437 letter outside
// ASCII becomes its character's UTF-8 bytes; ASCII stays as it is.
std::string FileNameFromCp437(std::string_view typed, NameCharset charset);
// A file name as the screen shows it: in UTF-8 each character becomes its code page 437
// byte, "?" where the code page lacks it; bytes that are not UTF-8 (a name written in code
// page 437) stay as they are.
std::string Cp437FromFileName(std::string_view name, NameCharset charset);

}  // namespace fundlark
