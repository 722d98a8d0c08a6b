// File existence and key stuffing on the platform's file services and type-ahead queue.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/toolkit.h"

namespace fundlark {

// -1 when a file (not a directory) matches the name, letter case ignored, wildcards
// allowed; 0 otherwise, and for an empty or over-long name.
std::int16_t FileExists(Toolkit& tk, const std::string& name);
// Puts the keys of the string in front of the keys still pending: a byte other than 0 is
// an ordinary key, a 0 byte and the byte after it one extended key.
void StuffKeys(Toolkit& tk, std::string_view keys);

}  // namespace fundlark
