// The import command: the name, the files read, the rows categorised, the window, and what
// is said on the prompt row afterwards.
#include "editor/import_command.h"

#include "editor/display.h"
#include "editor/import_journal.h"
#include "editor/import_window.h"
#include "editor/last_row_question.h"
#include "platform/cp437.h"
#include "screen/line_editor.h"
#include "screen/prompt_row.h"
#include "screen/rect_ops.h"
#include "statements/import_year.h"
#include "statements/learning.h"
#include "statements/statement_reader.h"

namespace fundlark {
namespace {

constexpr std::string_view kDayMonthQuestion = "Dates are day/month? (Y/n)";
constexpr std::string_view kPressKey = ".  Press a key.";

bool SameLetter(char a, char b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return lower(a) == lower(b);
}

// This year, from today's date as the console gives it (mm-dd-yyyy).
int TodayYear(EditorSession& ed) {
  const std::string today = ed.tk.console().TodayText();
  int year = 0;
  for (std::size_t i = today.size() >= 4 ? today.size() - 4 : 0; i < today.size(); ++i) {
    if (today[i] >= '0' && today[i] <= '9') year = year * 10 + (today[i] - '0');
  }
  return year;
}

// Says why the import stops, on the prompt row, until a key.
void Refuse(EditorSession& ed, const std::string& message) {
  ed.tk.console().Beep();
  std::string text = message + std::string(kPressKey);
  if (text.size() > static_cast<std::size_t>(kScreenCols)) {
    text = ShortenedInMiddle(message, kScreenCols - kPressKey.size()) + std::string(kPressKey);
  }
  KeyOnLastRow(ed.tk, text);
}

// The file's bytes, or the reason it cannot be read; a file too large is not read at all.
std::optional<std::string> ReadStatementFile(Files& files, const std::string& name, std::string& spelt,
                                             std::string& why) {
  const FileLook look = files.Look(name);
  if (look.state == FileLook::State::kMissing) {
    why = files.NameForScreen(name) + " not found";
    return std::nullopt;
  }
  if (look.state == FileLook::State::kUnreadable) {
    why = "cannot read " + files.NameForScreen(look.name) + ": " + look.error;
    return std::nullopt;
  }
  spelt = look.name;
  if (look.stamp.size > kMaxStatementBytes) {
    why = files.NameForScreen(look.name) + " is over 64 MB, too large for a statement";
    return std::nullopt;
  }
  std::optional<std::string> bytes = files.ReadAll(look.name);
  if (!bytes) why = "cannot read " + files.NameForScreen(look.name);
  return bytes;
}

// budget.rules, or the reason it cannot be used; no file means no rules.
bool LoadRules(Files& files, std::vector<Rule>& rules, std::string& why) {
  const std::string name(kRulesFileName);
  const FileLook look = files.Look(name);
  if (look.state == FileLook::State::kMissing) return true;
  if (look.state == FileLook::State::kUnreadable) {
    why = "cannot read " + files.NameForScreen(look.name) + ": " + look.error;
    return false;
  }
  const std::optional<std::string> bytes = files.ReadAll(look.name);
  if (!bytes) {
    why = "cannot read " + files.NameForScreen(look.name);
    return false;
  }
  RulesRead read = ReadRules(*bytes);
  if (!read.ok) {
    why = files.NameForScreen(look.name) + ": " + read.error;
    return false;
  }
  rules = std::move(read.rules);
  // The file is UTF-8; the labels are matched with the sheet's, in its code page.
  for (Rule& rule : rules) rule.category = Utf8ToCp437(rule.category);
  return true;
}

// The done message stays on the prompt row until the next key, the slash prompt then back.
void SayUntilKey(EditorSession& ed, const std::string& text) {
  Screen& screen = ed.tk.screen();
  std::string shown = text;
  shown.resize(kScreenCols - 1, ' ');
  WriteText(screen, kPromptRow, 1, shown);
  ed.messages.until_key = [&screen] {
    const int row = screen.cursor_row, col = screen.cursor_col;
    std::string prompt(kSlashPrompt);
    prompt.resize(kScreenCols - 1, ' ');
    WriteText(screen, kPromptRow, 1, prompt);
    screen.SetCursor(row, col);
  };
}

}  // namespace

std::string CompletedName(const std::string& typed, const std::vector<std::string>& names) {
  std::string common;
  bool first = true;
  for (const std::string& name : names) {
    if (name.size() < typed.size() || !std::equal(typed.begin(), typed.end(), name.begin(), SameLetter)) continue;
    if (first) {
      common = name;
      first = false;
      continue;
    }
    std::size_t n = 0;
    while (n < common.size() && n < name.size() && SameLetter(common[n], name[n])) ++n;
    common.resize(n);
  }
  return first || common.size() < typed.size() ? typed : common;
}

void ImportPrompt(EditorSession& ed) {
  Screen& screen = ed.tk.screen();
  Files& files = ed.tk.files();
  const int row = screen.cursor_row, col = screen.cursor_col;
  const std::vector<ScreenCell> saved = SavedRect(screen, kPromptRow, 1, kPromptRow, kScreenCols);
  std::string typed;
  for (;;) {
    WritePromptRow(screen, std::string(kImportPrompt) + std::string(kScreenCols - kImportPrompt.size(), ' '));
    LineSettings settings;
    settings.row = kPromptRow;
    settings.col = static_cast<int>(kImportPrompt.size()) + 1;
    settings.width = kScreenCols - static_cast<int>(kImportPrompt.size());
    settings.answer = true;
    settings.max_length = kMaxLineLength;
    settings.tab_ends = true;
    settings.esc_ends = true;
    settings.text = typed;
    const LineEnd end = LineEditor(screen, settings).Edit(ed.tk.console());
    typed = end.text;
    // Esc or Ctrl-C leaves the prompt with nothing imported, as at the go-to prompt.
    if (end.key.ascii == kAsciiEsc || end.key.ascii == kAsciiCtrlC) typed.clear();
    if (end.key.ascii != kAsciiTab) break;
    // Tab: the names the typed text begins, completed as far as they agree.
    const std::string name = files.NameFromScreen(typed);
    const std::string completed = CompletedName(name, files.Matching(name + "*"));
    if (completed == name) ed.tk.console().Beep();
    typed = files.NameForScreen(completed);
  }
  RestoreRect(screen, kPromptRow, 1, kPromptRow, kScreenCols, saved);
  screen.SetCursor(row, col);
  if (typed.find_first_not_of(" ") != std::string::npos) ImportStatement(ed, typed);
}

void ImportStatement(EditorSession& ed, const std::string& typed_name) {
  Files& files = ed.tk.files();
  const std::string name = files.NameFromScreen(typed_name);
  std::string why, spelt;
  ImportWork work;
  if (!LoadRules(files, work.rules, why)) return Refuse(ed, why);
  if (const std::string journal_error = LoadJournal(ed); !journal_error.empty()) return Refuse(ed, journal_error);
  const std::optional<std::string> bytes = ReadStatementFile(files, name, spelt, why);
  if (!bytes) return Refuse(ed, why);
  StatementRead read = ReadStatementBytes(*bytes);
  if (!read.ok) return Refuse(ed, files.NameForScreen(spelt) + " " + read.error);
  if (read.statement.day_month_unsettled) {
    const PcKey answer = KeyOnLastRow(ed.tk, kDayMonthQuestion);
    if (answer.ascii == 'n' || answer.ascii == 'N') SwapDayAndMonth(read.statement);
  }

  CategoryLearner learner;
  for (const JournalLine& line : ed.journal.lines) learner.Learn(line.description, line.category);
  work.file = spelt.substr(spelt.rfind('/') + 1);
  // A new sheet has no file yet: the name it was started with ("fundlark 2026") names its year.
  work.year = ImportYear(ed.sheet_file.empty() ? ed.command_tail : ed.sheet_file, TodayYear(ed));
  work.rows = CategoriseRows(ed.sheet, read.statement, {work.year, &work.rules, &learner, &ed.journal.lines});
  read = StatementRead{};  // the rows live on in the window's work only
  const std::string done = RunImportWindow(ed, work);
  if (done.empty()) return;
  ed.messages.held_status = "IMPORTED";
  SayUntilKey(ed, done);
}

}  // namespace fundlark
