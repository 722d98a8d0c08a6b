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
#include "platform/printable_text.h"
#include "platform/terminal_console.h"
#include "platform/screen.h"
#include "run/command_line.h"
#include "run/program.h"

// Refuses an unknown option, answers --help and --version at once, runs the key test, or
// runs the worksheet.
int main(int argc, char** argv) {
  using namespace fundlark;
  const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  const Charset charset = CharsetFromEnvironment();
  // Messages name options, files and the terminal type as given: their controls escaped.
  auto say = [&](const std::string& text) {
    std::fprintf(stderr, "%s\n", PrintableText(text, charset).c_str());
  };
  // Refused before anything is read or written, the terminal included.
  if (line.action == CommandAction::kRefuse) {
    say(line.refusal);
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
    say(*why);
    return 1;
  }
  // Taking over the terminal fails when its description cannot address the cursor, or not
  // even the standard xterm description can be found: say so and leave, before any work
  // exists.
  try {
    if (line.action == CommandAction::kKeyTest) return RunKeyTest();
    Screen screen;
    TerminalConsole console(screen);
    DirectoryFiles files(".", charset);
    return RunProgram(Platform{screen, console, files}, line.tail, charset,
                      [&] { console.Restore(); }, std::cerr, line.import_file);
  } catch (const std::exception& error) {
    say(std::string("fundlark: ") + error.what());
    return 1;
  }
}
