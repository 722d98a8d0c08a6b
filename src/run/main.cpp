// The program's entry: the options that answer and leave, the check that it runs in a
// terminal, and the platform objects the run works on.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/charset.h"
#include "platform/files.h"
#include "platform/key_test.h"
#include "platform/terminal_console.h"
#include "platform/screen.h"
#include "run/command_line.h"
#include "run/program.h"

// Refuses an unknown option, answers --help and --version at once, runs the key test, or
// runs the worksheet.
int main(int argc, char** argv) {
  using namespace fundlark;
  const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  // Refused before anything is read or written, the terminal included.
  if (line.action == CommandAction::kRefuse) {
    std::fprintf(stderr, "%s\n", line.refusal.c_str());
    return kRefusedStatus;
  }
  if (line.action == CommandAction::kHelp) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  if (line.action == CommandAction::kVersion) {
    std::fputs(VersionText().c_str(), stdout);
    return 0;
  }
  if (auto why = TerminalConsole::CannotStart()) {
    std::fprintf(stderr, "%s\n", why->c_str());
    return 1;
  }
  // Taking over the terminal fails only when not even the standard xterm description can
  // be found: say so and leave, before any work exists.
  try {
    if (line.action == CommandAction::kKeyTest) return RunKeyTest();
    Screen screen;
    TerminalConsole console(screen);
    DirectoryFiles files(".", CharsetFromEnvironment());
    return RunProgram(Platform{screen, console, files}, line.tail, [&] { console.Restore(); },
                      std::cerr, line.import_file);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "fundlark: %s\n", error.what());
    return 1;
  }
}
