// Placeholder until the file and console-text services land.
#include "platform/console_text.h"
#include "platform/files.h"

namespace fundlark {
bool DirectoryFiles::Exists(const std::string&) { return false; }
std::optional<std::string> DirectoryFiles::ReadAll(const std::string&) { return std::nullopt; }
WriteResult DirectoryFiles::WriteAtomic(const std::string&, const std::string&) { return {false, "not built"}; }
void ConsoleGoto(VideoMemory&, int, int) {}
void ConsoleWrite(VideoMemory&, std::string_view) {}
void ConsoleClear(VideoMemory&, std::uint8_t) {}
std::string ConsoleReadLine(Console&, std::size_t) { return ""; }
}  // namespace fundlark
