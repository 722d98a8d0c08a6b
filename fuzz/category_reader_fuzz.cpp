// Fuzz target for the category file: any bytes loaded as the categories of a new worksheet
// at start-up; the grid must keep its shape, and saving and loading again must keep every
// category label.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "run/start_up.h"
#include "sheet_checks.h"
#include "worksheet/sheet_text.h"

namespace {

using namespace fundlark;

// Starts a run with no worksheet file and a category file holding the bytes, and checks
// the grid it built: the TOTALS row, then one row per label with its amounts still blank.
// False when start-up refused the file (a label wider than a cell, too many labels), which
// it must do naming the line.
bool LoadAndCheck(Headless& run, const std::string& bytes) {
  run.files.Put("budget.cat", bytes);
  try {
    StartUp(run.session);
  } catch (const StartUpStopped& stopped) {
    FUZZ_CHECK(std::string(stopped.what()).rfind("fundlark: budget.cat line ", 0) == 0);
    return false;
  }
  FUZZ_CHECK(run.session.SheetName.empty());
  const Worksheet& sheet = run.session.sheet;
  CheckGrid(sheet);
  FUZZ_CHECK(sheet.Cell(kLabelCol, kTotalsRow) == "TOTALS    ");
  for (int row = kFirstCategoryRow; row <= sheet.LastRow; ++row) {
    for (int col = kYtdCol; col <= LastCol; ++col) FUZZ_CHECK(sheet.Cell(col, row) == BlankCell);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Headless first("");
  if (!LoadAndCheck(first, std::string(reinterpret_cast<const char*>(data), size))) return 0;
  const Worksheet& loaded = first.session.sheet;

  // The saved file gives back every category, in order.
  Headless second("");
  FUZZ_CHECK(LoadAndCheck(second, CategoryFileText(loaded)));
  const Worksheet& reloaded = second.session.sheet;
  CheckCategoriesReadBack(loaded, reloaded);

  // Once through the file, the categories are ones the file holds exactly, and their file
  // comes back byte for byte.
  Headless third("");
  FUZZ_CHECK(LoadAndCheck(third, CategoryFileText(reloaded)));
  FUZZ_CHECK(third.session.sheet.LastRow == reloaded.LastRow);
  FUZZ_CHECK(std::memcmp(third.session.sheet.Bytes(), reloaded.Bytes(), kGridBytes) == 0);
  FUZZ_CHECK(CategoryFileText(third.session.sheet) == CategoryFileText(reloaded));
  return 0;
}
