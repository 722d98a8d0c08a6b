// Placeholder until the terminal console lands.
#include "platform/key_test.h"
#include "platform/terminal_console.h"

namespace fundlark {
// Satisfies the console interface with no terminal behind it: drawing, restoring and beeping do
// nothing, and polling finds no key.
int RunKeyTest() { return 0; }
struct TerminalConsole::State {};
TerminalConsole::TerminalConsole(VideoMemory& video) : Console(video) {}
TerminalConsole::~TerminalConsole() = default;
void TerminalConsole::Restore() {}
void TerminalConsole::Present() {}
void TerminalConsole::Beep() {}
std::string TerminalConsole::TodayText() { return "01-01-2026"; }
std::optional<std::string> TerminalConsole::CannotStart() { return std::nullopt; }
// Throws rather than returns, since no key can come: a caller waiting here leaves through the
// exception.
PcKey TerminalConsole::WaitTerminalKey() { throw SessionEnded{EndReason::kHangup, 0}; }
std::optional<PcKey> TerminalConsole::PollTerminalKey() { return std::nullopt; }
}  // namespace fundlark
