// Fuzz target for the category file: any bytes loaded as the categories of a new worksheet
// at start-up; the grid must keep its shape, and saving and loading again must keep every
// category label.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "run/start_up.h"
#include "sheet_checks.h"
#include "worksheet/sheet_text.h"

namespace {

using namespace fundlark;

// Starts a run with no worksheet file and a category file holding the bytes, and checks
// the grid it built: the TOTALS row, then one row per label with its amounts still blank.
void LoadAndCheck(Headless& run, const std::string& bytes) {
  run.files.Put("budget.cat", bytes);
  StartUp(run.session);
  FUZZ_CHECK(run.session.SheetName.empty());
  const Worksheet& sheet = run.session.sheet;
  CheckGrid(sheet);
  FUZZ_CHECK(sheet.Cell(kLabelCol, kTotalsRow) == "TOTALS    ");
  for (int row = kFirstCategoryRow; row <= sheet.LastRow; ++row) {
    for (int col = kYtdCol; col <= LastCol; ++col) FUZZ_CHECK(sheet.Cell(col, row) == BlankCell);
  }
}

// A label as the category file keeps it: the blanks around it carry nothing, since the
// reader skips those in front and the cell pads behind.
FUZZ_UNTRACED std::string_view LabelText(std::string_view cell) {
  while (!cell.empty() && cell.front() == ' ') cell.remove_prefix(1);
  while (!cell.empty() && cell.back() == ' ') cell.remove_suffix(1);
  return cell;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Headless first("");
  LoadAndCheck(first, std::string(reinterpret_cast<const char*>(data), size));
  const Worksheet& loaded = first.session.sheet;

  // The saved file gives back every category, in order.
  Headless second("");
  LoadAndCheck(second, CategoryFileText(loaded));
  const Worksheet& reloaded = second.session.sheet;
  FUZZ_CHECK(reloaded.LastRow == loaded.LastRow);
  for (int row = kFirstCategoryRow; row <= loaded.LastRow; ++row) {
    if (LabelText(reloaded.Cell(kLabelCol, row)) != LabelText(loaded.Cell(kLabelCol, row))) {
      std::fprintf(stderr, "label of row %d loaded as [%s], read back as [%s]\n", row,
                   Escaped(loaded.Cell(kLabelCol, row)).c_str(),
                   Escaped(reloaded.Cell(kLabelCol, row)).c_str());
      FUZZ_CHECK(!"the saved label reads back the same");
    }
  }

  // Once through the file, the categories are ones the file holds exactly.
  Headless third("");
  LoadAndCheck(third, CategoryFileText(reloaded));
  FUZZ_CHECK(third.session.sheet.LastRow == reloaded.LastRow);
  FUZZ_CHECK(std::memcmp(third.session.sheet.Bytes(), reloaded.Bytes(), kGridBytes) == 0);
  return 0;
}
