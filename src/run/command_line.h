// The command line: the three options that answer and leave, and the worksheet name.
#pragma once

#include <string>
#include <vector>

namespace fundlark {

enum class CommandAction { kRun, kHelp, kVersion, kKeyTest };

struct CommandLine {
  CommandAction action = CommandAction::kRun;
  std::string tail;  // the worksheet name: the words joined by one blank, no leading blanks
};

// Reads the words after the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& words);

// What --help and --version print.
std::string HelpText();
std::string VersionText();

}  // namespace fundlark
