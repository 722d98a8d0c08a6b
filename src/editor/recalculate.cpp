// The date step at editor entry, the recalculation that rewrites the YTD column and the
// TOTALS row, and the quick save of the worksheet being edited. Cells are (column, row).
#include "editor/recalculate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "editor/display.h"
#include "editor/editor_messages.h"
#include "editor/import_journal.h"
#include "editor/last_row_question.h"
#include "editor/money_sum.h"
#include "editor/unsaved_changes.h"
#include "screen/rect_ops.h"
#include "worksheet/money_text.h"
#include "worksheet/sheet_text.h"

namespace fundlark {
namespace {

constexpr int kDateRow = kHeadingRow;  // the date goes into the heading row's label cell
constexpr int kDecemberCol = LastCol;
constexpr int kMonthOffset = 2;        // January (month 1) is column 3

// The file the quick save writes: the worksheet being edited; for a new worksheet the default
// one start-up reads, under its spelling on disk when a file of that name is there in any
// letter case, so that both use one file; else a new "sprdsh.txt".
std::string QuickSaveFile(const EditorSession& ed) {
  if (!ed.sheet_file.empty()) return ed.sheet_file;
  const std::string default_file = std::string(kDefaultSheetName) + std::string(kSheetExtension);
  const FileLook look = ed.tk.files().Look(default_file);
  if (look.state != FileLook::State::kMissing) return look.name;
  return std::string(kQuickSaveName);
}

// The number a text begins with, rounded to the nearest integer (a half to the even one)
// and held to the 16-bit range, so a huge number reads as the largest year, not a wrapped one.
std::int16_t Leading16(std::string_view text) {
  const double rounded = std::nearbyint(LeadingNumber(text).value);
  constexpr double kLow = std::numeric_limits<std::int16_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int16_t>::max();
  if (!(rounded >= kLow)) return std::numeric_limits<std::int16_t>::min();
  if (rounded > kHigh) return std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(rounded);
}

}  // namespace

// Writes today's date into cell A3 and sets how far the year-to-date sums reach: the current
// month for a sheet of this year or a later one, all twelve months otherwise.
void DateStep(EditorSession& ed) {
  const std::string today = ed.tk.console().TodayText();  // mm-dd-yyyy
  ed.sheet.PutLeft(kLabelCol, kDateRow, today);
  const int month = std::clamp<int>(Leading16(std::string_view(today).substr(0, 2)), 1, 12);
  ed.MonthCol = static_cast<std::int16_t>(month + kMonthOffset);
  const std::string_view year =
      today.size() >= 4 ? std::string_view(today).substr(today.size() - 4) : std::string_view{};
  if (Leading16(ed.command_tail) < Leading16(year)) ed.MonthCol = kDecemberCol;
}

// Rewrites every category's YTD cell (January to MonthCol) and the TOTALS of YTD and the
// counted months: a category whose label holds "+" counts positive, every other one negative.
void Recalculate(EditorSession& ed) {
  WriteStatus(ed, "WAIT", kWaitAttr);
  Worksheet& sheet = ed.sheet;
  const int last_row = std::min(sheet.LastRow, MaxRow);
  const int month_col = std::clamp<int>(ed.MonthCol, kJanuaryCol, kDecemberCol);

  // Which categories are income; and the YTD cells that could not show their sum, so the
  // TOTALS over them cannot either.
  std::array<bool, kGridRows> income{};
  std::array<bool, kGridRows> ytd_out{};
  for (int row = kFirstCategoryRow; row <= last_row; ++row) {
    income[row] = IsIncomeLabel(sheet.Cell(kLabelCol, row));
    MoneySum sum;
    for (int col = kJanuaryCol; col <= month_col; ++col) sum.Add(CellCents(sheet.Cell(col, row)));
    ytd_out[row] = !sum.Fits();
    sheet.PutLeft(kYtdCol, row, sum.CellText());
  }

  for (int col = kYtdCol; col <= month_col; ++col) {
    MoneySum total;
    for (int row = kFirstCategoryRow; row <= last_row; ++row) {
      if (col == kYtdCol && ytd_out[row]) total.out = true;
      total.Add(CellCents(sheet.Cell(col, row)), income[row]);
    }
    sheet.PutLeft(col, kTotalsRow, total.CellText());
  }
  // The months not yet counted hold no total: a stale figure would reach the files.
  for (int col = month_col + 1; col <= LastCol; ++col) sheet.PutLeft(col, kTotalsRow, BlankCell);

  RedrawGrid(ed);
  ShowAddrLine(ed);
}

// Writes the worksheet being edited as it stands, beeps and shows SAVED until the next key; a
// new worksheet's file is named in the border from then on. A failed write leaves the
// previous file whole and says so.
void QuickSave(EditorSession& ed) {
  const std::string file = QuickSaveFile(ed);
  // Another program's change to the file is not replaced unasked, whether it came before
  // the save or while it was written.
  if (!MayReplaceChanged(ed, file)) return;
  const JournalBeforeSave journal_ready = ReadyJournalFor(ed, file);
  if (!journal_ready.may_write) return;
  WriteStatus(ed, "WAIT", kWaitAttr);
  const bool was_new = ed.sheet_file.empty();
  const WriteResult result = WriteSheetFile(ed, file, WorksheetFileText(ed.sheet));
  if (result.changed) {
    ShowAddrLine(ed);  // declined: the other program's file stays
    return;
  }
  if (result.ok) {
    // The journal follows the sheet it belongs to, never ahead of it.
    if (!journal_ready.not_carried.empty()) {
      ShowAddrMessage(ed, NotCarriedMessage(journal_ready.not_carried));
      ShowAddrLine(ed);
    } else if (const WriteResult journal = SaveJournalBeside(ed, file); !journal.ok && !journal.changed) {
      ShowAddrMessage(ed, SaveFailedMessage(ed.tk.files().NameForScreen(JournalFileName(file))));
      ShowAddrLine(ed);
    }
    MarkSaved(ed);
    if (was_new) DrawFileTitle(ed);
    ed.messages.held_status = "SAVED";
    ed.tk.console().Beep();
    return;
  }
  ShowAddrMessage(ed, SaveFailedMessage(ed.tk.files().NameForScreen(file)));  // beeps
  ShowAddrLine(ed);
}

}  // namespace fundlark
