// Key stuffing on the console's type-ahead queue.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/toolkit.h"

namespace fundlark {

// Puts the keys of the string in front of the keys still pending: a byte other than 0 is
// an ordinary key, a 0 byte and the byte after it one extended key.
void StuffKeys(Toolkit& tk, std::string_view keys);

}  // namespace fundlark
