// The key test screen: shows, for each key pressed, the bytes the terminal sent and the PC
// key they decode to; "/" twice ends it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/key_decoder.h"

namespace fundlark {

// The ASCII character an Alt key gives when the terminal sends Alt as the eighth bit, if
// bytes are one such character (U+00A0 to U+00FE in UTF-8, or one byte A0h to FEh):
// "\xc2\xbd" (½) for Alt-=, "\xc3\xa4" (ä) for Alt-d.
std::optional<char> EightBitAltCharacter(std::string_view bytes);

// The hint the key test shows under a key: the terminal setting that may explain it, or
// nothing.
std::string KeyHint(const DecodedKey& unit);

// The line saying what the terminal is: TERM (nullptr when unset), the description in use
// when it is not TERM's own, the colours and the Esc wait; a TERM too long for the screen's
// width is cut, so the line fits it whatever TERM holds.
std::string TerminalInfoLine(const char* term, const std::string& description, int colours);

// Runs the key test on the terminal; returns the exit status.
int RunKeyTest();

}  // namespace fundlark
