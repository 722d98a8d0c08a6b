// The character set of a statement file: UTF-8 (a byte-order mark dropped) or, when the
// bytes are not UTF-8, Windows-1252, as banks' older exports are written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fundlark {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool IsUtf8(std::string_view bytes);
// The text in UTF-8: without its byte-order mark, or converted from Windows-1252 when the
// bytes are not UTF-8.
std::string StatementText(std::string_view bytes);
// The text of a UTF-16 file with its byte-order mark (FF FE little-endian, FE FF big-endian),
// as spreadsheet programs save "Unicode text", in UTF-8; nothing for other bytes. A lone
// surrogate becomes U+FFFD.
std::optional<std::string> Utf16WithMarkToUtf8(std::string_view bytes);
// True when the bytes hold a NUL or other control bytes a text file does not: a binary file.
bool LooksBinary(std::string_view bytes);

}  // namespace fundlark
