// The import window: a single-line frame at the chart window's place (screen rows 3 to 23,
// columns 3 to 78, 1-based) in the editor's window colour: the rows in a scrolling list, the
// current one highlighted, a note with the current row in full and the footer with what
// Enter does. Keys: Up, Down, PgUp, PgDn, Home, End move; letters pick a category by the
// start of its label (Backspace takes one back); Tab and Shift-Tab go to the next and
// previous row without one; Del or "-" leaves a row out or takes it back; Ctrl-R saves a
// rule; Enter commits; Esc closes.
#include "editor/import_window.h"

#include <algorithm>

#include "editor/display.h"
#include "editor/import_view.h"
#include "editor/last_row_question.h"
#include "editor/navigation.h"
#include "editor/recalculate.h"
#include "platform/charset.h"
#include "platform/cp437.h"
#include "screen/line_editor.h"
#include "screen/prompt_row.h"
#include "screen/rect_ops.h"
#include "statements/commit_plan.h"
#include "statements/statement_text.h"
#include "worksheet/sheet_text.h"

namespace fundlark {
namespace {

constexpr OverlayLayout kWin = kOverlay;
constexpr int kTop = kWin.top, kLeft = kWin.left, kBottom = kWin.bottom, kRight = kWin.right;
constexpr int kInsideLeft = kWin.inside_left;
constexpr int kListTop = kWin.list_top, kListRows = kWin.list_rows;
constexpr int kNoteRow = kWin.note_row, kFooterRow = kWin.last_row;
constexpr std::uint8_t kAsciiCtrlR = 0x12;
constexpr char kHint[] = " letters: category  Tab: next ?  Del: leave out  ^R: rule  Enter  Esc ";
constexpr char kStatusWord[] = "IMPORT";
constexpr std::string_view kRulePrompt = "Rule text: ";

// Whether the user may choose a row's category: not for rows already imported, of another
// year or unreadable.
bool Choosable(const ImportRow& row) {
  return row.mark != RowMark::kAlreadyImported && row.mark != RowMark::kOtherYear &&
         row.mark != RowMark::kUnreadable;
}

class Window {
 public:
  Window(EditorSession& ed, ImportWork& work) : ed_(ed), work_(work) {}

  // Runs until the window closes; what a commit did, or empty when nothing was committed.
  std::string Run();

 private:
  void Draw();
  void MoveTo(int index);
  void TypeLetter(char c);
  void TakeLetterBack();
  void NextWithout(int step);
  void ToggleLeftOut();
  void SaveRule();
  bool Commit();
  ImportRow& Current() { return work_.rows[static_cast<std::size_t>(current_)]; }
  int Count() const { return static_cast<int>(work_.rows.size()); }

  EditorSession& ed_;
  ImportWork& work_;
  int current_ = 0;
  int top_ = 0;
  std::string typed_;   // the letters typed on the current row
  ImportRow before_typing_;  // the current row's choice before its first letter
  std::vector<ImportRow> before_left_out_;  // each row's choice before Del left it out
  std::string done_;  // what the commit did
};

void Window::Draw() {
  Screen& screen = ed_.tk.screen();
  const std::uint8_t attr = ed_.WinAttr;
  const ImportCounts counts = CountRows(work_.rows);
  DrawOverlayFrame(screen, attr,
                   ImportTitleText(ed_.tk.files().NameForScreen(work_.file), work_.year, work_.rows.size(), counts),
                   kHint);
  for (int k = 0; k < kListRows && top_ + k < Count(); ++k) {
    const int index = top_ + k;
    const std::uint8_t line_attr = index == current_ ? ed_.CellHiAttr : attr;
    WriteText(screen, kListTop + k, kInsideLeft, ImportLineText(ed_.sheet, work_.rows[static_cast<std::size_t>(index)]),
              line_attr);
  }
  if (Count() > 0) WriteText(screen, kNoteRow, kInsideLeft, ImportNoteText(Current()));
  WriteText(screen, kFooterRow, kInsideLeft, ImportFooterText(counts));
  screen.HideCursor();
}

void Window::MoveTo(int index) {
  if (Count() == 0) return;
  index = std::clamp(index, 0, Count() - 1);
  if (index != current_) typed_.clear();
  current_ = index;
  if (current_ < top_) top_ = current_;
  if (current_ >= top_ + kListRows) top_ = current_ - kListRows + 1;
}

// A letter narrows the category to the first whose label begins with the letters typed on
// this row; one that fits no label is refused with a beep.
void Window::TypeLetter(char c) {
  ImportRow& row = Current();
  if (!Choosable(row)) {
    ed_.tk.console().Beep();
    return;
  }
  const std::string typed = typed_ + c;
  const std::optional<int> found = FindCategory(ed_.sheet, typed, kTotalsRow);
  if (!found) {
    ed_.tk.console().Beep();
    return;
  }
  if (typed_.empty()) before_typing_ = row;
  typed_ = typed;
  row.mark = RowMark::kByHand;
  row.sheet_row = *found;
}

// Backspace: the category of one letter less, or the row's choice before the letters.
void Window::TakeLetterBack() {
  if (typed_.empty()) {
    ed_.tk.console().Beep();
    return;
  }
  typed_.pop_back();
  ImportRow& row = Current();
  if (typed_.empty()) {
    row.mark = before_typing_.mark;
    row.sheet_row = before_typing_.sheet_row;
    return;
  }
  row.sheet_row = FindCategory(ed_.sheet, typed_, kTotalsRow).value_or(0);
}

void Window::NextWithout(int step) {
  for (int k = 1; k < Count(); ++k) {
    const int index = ((current_ + step * k) % Count() + Count()) % Count();
    const ImportRow& row = work_.rows[static_cast<std::size_t>(index)];
    if (Choosable(row) && !Adds(row) && row.mark != RowMark::kLeftOut) {
      MoveTo(index);
      return;
    }
  }
  ed_.tk.console().Beep();
}

// Leaves the row out, or gives it back the choice it had.
void Window::ToggleLeftOut() {
  ImportRow& row = Current();
  if (!Choosable(row)) {
    ed_.tk.console().Beep();
    return;
  }
  typed_.clear();
  if (before_left_out_.size() != work_.rows.size()) before_left_out_.resize(work_.rows.size());
  ImportRow& kept = before_left_out_[static_cast<std::size_t>(current_)];
  if (row.mark == RowMark::kLeftOut) {
    row.mark = kept.mark == RowMark::kLeftOut ? RowMark::kNone : kept.mark;
    row.sheet_row = kept.sheet_row;
  } else {
    kept = row;
    row.mark = RowMark::kLeftOut;
    row.sheet_row = 0;
  }
}

// Ctrl-R: the description offered for shortening to the words a rule should look for, then
// the rule for the row's category appended to budget.rules; the rows nobody chose by hand
// take the rules again.
void Window::SaveRule() {
  const ImportRow& row = Current();
  if (!Choosable(row) || (!Adds(row) && row.mark != RowMark::kLeftOut)) {
    KeyOnLastRow(ed_.tk, "Choose the row's category first, then Ctrl-R saves its rule.  Press a key.");
    return;
  }
  Screen& screen = ed_.tk.screen();
  const std::vector<ScreenCell> saved = SavedRect(screen, kPromptRow, 1, kPromptRow, kScreenCols);
  WritePromptRow(screen, std::string(kRulePrompt) + std::string(kScreenCols - kRulePrompt.size(), ' '));
  LineSettings settings;
  settings.row = kPromptRow;
  settings.col = static_cast<int>(kRulePrompt.size()) + 1;
  settings.width = kScreenCols - static_cast<int>(kRulePrompt.size());
  settings.edit_attr = ed_.CellHiAttr;
  settings.done_attr = ed_.WinAttr;
  settings.text = Utf8ToCp437(row.row.description);
  const LineEnd end = LineEditor(screen, settings).Edit(ed_.tk.console());
  RestoreRect(screen, kPromptRow, 1, kPromptRow, kScreenCols, saved);
  const std::string text(TrimmedCell(end.text));
  if (end.key.ascii != kAsciiEnter || text.empty()) return;

  const std::string category =
      row.mark == RowMark::kLeftOut ? std::string(kLeaveOutCategory) : std::string(TrimmedCell(ed_.sheet.Cell(kLabelCol, row.sheet_row)));
  // The rules file is UTF-8, as the descriptions it is matched with are.
  const Rule rule{Cp437ToCharset(text, Charset::kUtf8), Cp437ToCharset(category, Charset::kUtf8)};
  Files& files = ed_.tk.files();
  std::string bytes = files.Exists(std::string(kRulesFileName)) ? files.ReadAll(std::string(kRulesFileName)).value_or("") : "";
  if (!bytes.empty() && bytes.back() != '\n') bytes += "\r\n";
  bytes += RuleLineText(rule);
  const WriteResult written = files.WriteAtomic(std::string(kRulesFileName), bytes);
  if (!written.ok) {
    ed_.tk.console().Beep();
    KeyOnLastRow(ed_.tk, "Could not write budget.rules: " + written.error + ".  Press a key.");
    return;
  }
  work_.rules.push_back({FoldCase(rule.text), category});
  for (ImportRow& other : work_.rows) {
    if (other.mark != RowMark::kRule && other.mark != RowMark::kLearned && other.mark != RowMark::kNone) continue;
    const std::optional<Rule> match = MatchRule(work_.rules, other.row.description);
    if (!match) continue;
    if (match->category == kLeaveOutCategory) {
      other.mark = RowMark::kLeftOut;
      other.sheet_row = 0;
    } else if (const int found = CategoryRowOf(ed_.sheet, match->category); found != 0) {
      other.mark = RowMark::kRule;
      other.sheet_row = found;
    }
  }
}

// Enter: rows without a category are left out only when the user says so; a refused commit
// says why and keeps the window.
bool Window::Commit() {
  const ImportCounts counts = CountRows(work_.rows);
  if (counts.without > 0) {
    const std::string question = std::to_string(counts.without) +
                                 (counts.without == 1 ? " row has no category. Leave it out? (y/N)"
                                                      : " rows have no category. Leave them out? (y/N)");
    if (!AskOnLastRow(ed_.tk, question)) return false;
  }
  std::string message;
  if (CommitImport(ed_, work_, message)) {
    done_ = message;
    return true;
  }
  ed_.tk.console().Beep();
  KeyOnLastRow(ed_.tk, message + ".  Press a key.");
  return false;
}

std::string Window::Run() {
  for (;;) {
    Draw();
    const PcKey key = ed_.tk.console().WaitKey();
    if (key.IsExtended()) {
      switch (key.scan) {
        case kScanUp: MoveTo(current_ - 1); break;
        case kScanDown: MoveTo(current_ + 1); break;
        case kScanPgUp: MoveTo(current_ - kListRows); break;
        case kScanPgDn: MoveTo(current_ + kListRows); break;
        case kScanHome: MoveTo(0); break;
        case kScanEnd: MoveTo(Count() - 1); break;
        case kScanShiftTab: NextWithout(-1); break;
        case kScanDel: ToggleLeftOut(); break;
        default: break;
      }
      continue;
    }
    switch (key.ascii) {
      case kAsciiEsc: return "";
      case kAsciiEnter:
        if (Commit()) return done_;
        break;
      case kAsciiTab: NextWithout(1); break;
      case kAsciiBackspace: TakeLetterBack(); break;
      case kAsciiCtrlR: SaveRule(); break;
      case '-': ToggleLeftOut(); break;
      default:
        if (key.ascii >= 0x20 && Count() > 0) TypeLetter(static_cast<char>(key.ascii));
        break;
    }
  }
}

}  // namespace

std::string RunImportWindow(EditorSession& ed, ImportWork& work) {
  WriteStatus(ed, kStatusWord);
  Screen& screen = ed.tk.screen();
  const std::vector<ScreenCell> covered = SavedRect(screen, kTop, kLeft, kBottom, kRight);
  const std::string done = Window(ed, work).Run();
  RestoreRect(screen, kTop, kLeft, kBottom, kRight, covered);
  // A commit changed what the window covered: the grid is drawn again with the new figures.
  if (!done.empty()) Recalculate(ed);
  return done;
}

bool CommitImport(EditorSession& ed, const ImportWork& work, std::string& message) {
  std::vector<CommitRow> commit;
  for (const ImportRow& row : work.rows) {
    if (Adds(row)) commit.push_back({row.sheet_row, row.row.date.month, row.row.cents});
  }
  if (commit.empty()) {
    message = "No rows added";
    return true;
  }
  const CommitPlan plan = PlanCommit(ed.sheet, commit);
  if (!plan.ok) {
    message = "Nothing imported: " + plan.error;
    return false;
  }
  std::vector<JournalLine> lines = JournalLinesFor(ed.sheet, work.rows, work.file);
  ApplyCommit(ed.sheet, plan);
  ed.journal.lines.insert(ed.journal.lines.end(), lines.begin(), lines.end());
  ++ed.journal.version;
  ed.undo.Record(ImportStep(ed.sheet, plan.changes, std::move(lines)));
  message = ImportDoneText(CountRows(work.rows));
  return true;
}

}  // namespace fundlark
