// The single-line field editor through which every entry and the go-to address are typed.
// It edits the field in place in the cell buffer and reads its keys through the console,
// type-ahead queue first, so a stuffed key is its first key.
#pragma once

#include <cstdint>
#include <string>

#include "screen/toolkit.h"

namespace fundlark {

// The key_code values on entry that go on editing the field of the last call.
constexpr std::uint8_t kResumeAtSaved = 1;   // at the cursor where that call ended
constexpr std::uint8_t kResumeAtColumn = 2;  // at column col

// key_code on entry: 1 resume at the saved cursor, 2 resume at column col, anything else a
// fresh start. On return: the ASCII code of the ending key, or minus its scan code.
void EditField(Toolkit& tk, std::string& text, std::int16_t& trimmed_length,
               std::int16_t& key_code, int numeric_only, int upper_case, int done_attr,
               int edit_attr, int row, int col);

}  // namespace fundlark
