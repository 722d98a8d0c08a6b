// The command line and the texts of the options.
#include "run/command_line.h"

#include "run/start_up.h"

namespace fundlark {

namespace {

constexpr std::string_view kImportOption = "--import";

// The action an option word stands for; kRefuse for a word the program does not know.
CommandAction OptionAction(const std::string& word) {
  if (word == "--help" || word == "-h") return CommandAction::kHelp;
  if (word == "--version" || word == "-V") return CommandAction::kVersion;
  if (word == "--keytest") return CommandAction::kKeyTest;
  return CommandAction::kRefuse;
}

}  // namespace

// Every word before "--" that begins with "-" is an option; the first option found decides,
// but an unknown one anywhere refuses the whole line, so a mistyped option never starts a
// run that reads or writes files. The other words name the worksheet, joined by one blank as
// a command tail would be; after "--" every word is part of the name ("-2026").
CommandLine ParseCommandLine(const std::vector<std::string>& words) {
  CommandLine line;
  CommandAction chosen = CommandAction::kRun;
  std::string tail;
  bool options_ended = false;
  bool first_name_word = true;
  bool import_next = false;
  bool saw_import = false;
  for (const std::string& word : words) {
    // --import takes the word after it as the statement's name, whatever it is.
    if (import_next) {
      line.import_file = word;
      import_next = false;
      continue;
    }
    if (!options_ended && word == kImportOption) {
      import_next = saw_import = true;
      continue;
    }
    if (!options_ended && word == "--") {
      options_ended = true;
      continue;
    }
    if (!options_ended && !word.empty() && word.front() == '-') {
      const CommandAction action = OptionAction(word);
      if (action == CommandAction::kRefuse) {
        line.action = CommandAction::kRefuse;
        line.refusal = "fundlark: unknown option " + word + "; see fundlark --help";
        return line;
      }
      if (chosen == CommandAction::kRun) chosen = action;
      continue;
    }
    if (!first_name_word) tail += ' ';
    tail += word;
    first_name_word = false;
  }
  if (saw_import && line.import_file.empty()) {
    line.action = CommandAction::kRefuse;
    line.refusal = "fundlark: --import needs a statement file; see fundlark --help";
    return line;
  }
  line.action = chosen;
  if (chosen == CommandAction::kRun) line.tail = StripLeadingBlanks(tail);
  return line;
}

// Usage, what the program is, its keys and its files.
std::string HelpText() {
  return R"HELP(Usage: fundlark [--help|--version|--keytest|--import FILE] [--] [worksheet name]

fundlark is a full-screen, keyboard-driven household budget spreadsheet for
text terminals of at least 80x25. One worksheet holds a year of money: a row
per category, a year-to-date (YTD) column, a column per month and a TOTALS row.
Started with a name, it opens NAME.txt (or NAME itself when it ends in .txt;
when the name begins with this year, the YTD sums run to this month); without
one, or when NAME.txt does not exist, SprdSH.txt, or else a new worksheet with
the categories of budget.cat. The top border names the file being edited.
Leaving, it asks for a save name (NAME or NAME.txt); a blank name after changes
asks once more, and a name of another file that exists asks before replacing it.

Options:
  -h, --help     show this text and end
  -V, --version  show the version and end
  --keytest      show what each key sends and how it is read ("/" twice ends)
  --import FILE  open the worksheet, then the import window for the statement
                 FILE at once
  --             end of the options: a name may then begin with "-"
Any other word beginning with "-" is refused (exit status 2).

Keys in the editor:
  arrows                 move one cell
  PgUp, PgDn             move a page up or down
  Tab, Ctrl-Right        move a page right
  Shift-Tab, Ctrl-Left   move a page left
  Home                   go to cell A5
  F1                     help window
  F2                     edit the current cell (an amount as its value)
  F3                     import a bank statement (also Alt-3): OFX, QFX, QIF
                         or CSV; Tab completes the file's name
  F4                     chart window: where the money goes (also Alt-4)
  F5                     go to a cell by its address (C12) or a category by name
  F7                     insert a category row below the current row
  Ctrl-F6                delete the category row below the current row
  F8                     copy the cell on the left
  F9                     recalculate YTD and TOTALS
  F10, Ctrl-S            save the worksheet being edited (sprdsh.txt when new)
  typing                 starts an entry in the current cell; an amount is
                         a sign, a currency sign, digits, one point, thousands
                         commas ("-$1,234.50"), else it is refused
  Enter                  ends an entry; an amount is added to the cell's amount
  Alt-=                  ends an entry; an amount replaces the cell's amount
  Esc, Ctrl-C            abandon an entry
  Backspace, Del         clear the current cell
  Ctrl-Z, Ctrl-Y         undo a change, redo it
  /, Esc or Ctrl-C       leaves the editor; "Do again? (Y/n)" follows
For terminals that cannot send a key or keep it for themselves, Alt-1 to Alt-0
also give F1 to F10 and Alt-D gives Ctrl-F6.

Files, in the current directory (names match in any letter case):
  NAME.txt          the worksheet: read at start, written by F10 and at exit
  SprdSH.txt        the worksheet read when no name is given; F10 on a new
                    worksheet writes it
  budget.cat        one category per line, for a new worksheet
  NAME.htm, NAME.asc, NAME.ytd
                    printable copies (HTML, 140-column text, YTD list): a save
                    name beginning with "$" writes them and budget.cat too
  NAME.jnl          the rows imported from statements into NAME.txt, written
                    with it; a row it holds is not imported again
  budget.rules      lines "text,Category": a statement row whose description
                    holds the text goes to the category ("-" leaves it out,
                    the text "*" matches every row)
  NAME-rescue.txt   the unsaved worksheet, when the terminal hangs up or a
                    signal ends fundlark; "fundlark NAME-rescue" opens it
)HELP";
}

// The program's name and version.
std::string VersionText() { return "fundlark 1.0.0\n"; }

}  // namespace fundlark
