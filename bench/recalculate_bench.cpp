// Prints the cost of one recalculation of a full worksheet (101 categories, twelve months
// of amounts each), the grid redraw it ends with included, in the standard window.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "editor/editor_session.h"
#include "editor/recalculate.h"
#include "editor/sheet_editor.h"
#include "platform/files.h"
#include "platform/scripted_console.h"
#include "platform/screen.h"
#include "worksheet/money_text.h"
#include "worksheet/worksheet.h"

int main() {
  using namespace fundlark;
  using Clock = std::chrono::steady_clock;

  Screen screen;
  ScriptedConsole console(screen);
  DirectoryFiles files;  // never written: the benchmark saves nothing
  Toolkit tk(Platform{screen, console, files});
  Worksheet sheet;
  BuildFixedRows(sheet);
  sheet.LastRow = MaxRow - 1;  // rows 5 to 105: the most categories a grid holds
  for (int row = kFirstCategoryRow; row <= sheet.LastRow; ++row) {
    sheet.PutLeft(kLabelCol, row, (row % 3 == 0 ? "+Cat " : "Cat ") + std::to_string(row));
    for (int col = kJanuaryCol; col <= LastCol; ++col) {
      sheet.PutLeft(col, row, MoneyCell((row * 7919 + col * 104729) % 100000 - 40000));
    }
  }
  PlaceEndRow(sheet);

  // Open the editor window as the run loop does; it stops when the scripted keys run out.
  EditorSession ed(sheet, tk);
  std::int16_t width = kWindowWidth, height = kWindowHeight;
  EditorAction action = EditorAction::kOpen;
  try {
    SheetEditor(ed, width, height, action);
  } catch (const SessionEnded&) {
  }
  std::printf("categories %d, months counted %d\n", sheet.LastRow - kFirstCategoryRow + 1,
              ed.MonthCol - kJanuaryCol + 1);

  constexpr int kWarmup = 200;
  constexpr int kRuns = 5000;
  for (int i = 0; i < kWarmup; ++i) Recalculate(ed);
  const auto start = Clock::now();
  for (int i = 0; i < kRuns; ++i) Recalculate(ed);
  const double micros =
      std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kRuns;
  std::printf("Recalculate  %6d runs %9.2f us/op  (TOTALS YTD [%.10s])\n", kRuns, micros,
              std::string(sheet.Cell(kYtdCol, kTotalsRow)).c_str());
  return 0;
}
