// File existence on the platform's file services.
#pragma once

#include <cstdint>
#include <string>

#include "screen/toolkit.h"

namespace fundlark {

// -1 when a file (not a directory) matches the name, letter case ignored, wildcards
// allowed; 0 otherwise, and for an empty or over-long name.
std::int16_t FileExists(Toolkit& tk, const std::string& name);

}  // namespace fundlark
