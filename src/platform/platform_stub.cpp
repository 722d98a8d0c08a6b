// Placeholder until the terminal platform lands.
#include "platform/console_text.h"
#include "platform/files.h"
#include "platform/key_test.h"
#include "platform/terminal_console.h"

namespace fundlark {
// Fixed answers take the place of disk, screen and keyboard: files are reported absent, a write
// returns false with a reason, and drawing leaves the video memory untouched. No state is kept
// between calls.
bool DirectoryFiles::Exists(const std::string&) { return false; }
std::optional<std::string> DirectoryFiles::ReadAll(const std::string&) { return std::nullopt; }
WriteResult DirectoryFiles::WriteAtomic(const std::string&, const std::string&) { return {false, "not built"}; }
void ConsoleGoto(VideoMemory&, int, int) {}
void ConsoleWrite(VideoMemory&, std::string_view) {}
void ConsoleClear(VideoMemory&, std::uint8_t) {}
std::string ConsoleReadLine(Console&, std::size_t) { return ""; }
int RunKeyTest() { return 0; }
struct TerminalConsole::State {};
TerminalConsole::TerminalConsole(VideoMemory& video) : Console(video) {}
TerminalConsole::~TerminalConsole() = default;
void TerminalConsole::Restore() {}
void TerminalConsole::Present() {}
void TerminalConsole::Beep() {}
std::string TerminalConsole::TodayText() { return "01-01-2026"; }
std::optional<std::string> TerminalConsole::CannotStart() { return std::nullopt; }
// With no key source, a plain return would have to invent a key, so the wait leaves by exception
// as a hangup; callers must be ready to catch SessionEnded.
PcKey TerminalConsole::WaitTerminalKey() { throw SessionEnded{EndReason::kHangup, 0}; }
// Unlike the wait, polling can report that no key is there, so it returns normally.
std::optional<PcKey> TerminalConsole::PollTerminalKey() { return std::nullopt; }
}  // namespace fundlark
