// Placeholder until the console-text services land.
#include "platform/console_text.h"

namespace fundlark {
void ConsoleGoto(VideoMemory&, int, int) {}
void ConsoleWrite(VideoMemory&, std::string_view) {}
void ConsoleClear(VideoMemory&, std::uint8_t) {}
std::string ConsoleReadLine(Console&, std::size_t) { return ""; }
}  // namespace fundlark
