// The command line: the options that answer and leave, the worksheet name, and the refusal
// of a word that looks like an option the program does not have.
#pragma once

#include <string>
#include <vector>

namespace fundlark {

enum class CommandAction { kRun, kHelp, kVersion, kKeyTest, kRefuse };

struct CommandLine {
  CommandAction action = CommandAction::kRun;
  std::string tail;     // the worksheet name: the words joined by one blank, no leading blanks
  std::string refusal;  // for kRefuse, the line for standard error
  std::string import_file;  // --import FILE: the statement imported once the sheet is open
};

// The exit status of a refused command line.
inline constexpr int kRefusedStatus = 2;

// Reads the words after the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& words);

// What --help and --version print.
std::string HelpText();
std::string VersionText();

}  // namespace fundlark
