// Fuzz target for the worksheet file: any bytes loaded as the worksheet at start-up; the
// grid must keep its shape, and saving and loading again must keep every cell.
#include <algorithm>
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

// Starts a run whose worksheet file holds the bytes, and checks the grid it loaded.
void LoadAndCheck(Headless& run, const std::string& bytes) {
  run.files.Put("fuzz.txt", bytes);
  StartUp(run.session);
  FUZZ_CHECK(run.session.SheetName == "fuzz");
  CheckGrid(run.session.sheet);
}

// The text a cell's content is saved as and read back to: the trimmed text, with its
// double quotes turned to single ones when it begins with one, since no field of the file
// can begin with a double quote.
std::string SavedText(std::string_view cell) {
  std::string text(TrimmedCell(cell));
  if (!text.empty() && text.front() == '"') std::replace(text.begin(), text.end(), '"', '\'');
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Headless first("fuzz");
  LoadAndCheck(first, std::string(reinterpret_cast<const char*>(data), size));
  const Worksheet& loaded = first.session.sheet;
  const std::string saved = WorksheetFileText(loaded);

  // The saved file gives back every row and every cell's text: only the blanks and NUL
  // bytes around a text, which the writer trims, may differ.
  Headless second("fuzz");
  LoadAndCheck(second, saved);
  const Worksheet& reloaded = second.session.sheet;
  FUZZ_CHECK(reloaded.LastRow == loaded.LastRow);
  for (int row = kTotalsRow; row <= loaded.LastRow + 1; ++row) {
    for (int col = kLabelCol; col <= LastCol; ++col) {
      if (TrimmedCell(reloaded.Cell(col, row)) != SavedText(loaded.Cell(col, row))) {
        std::fprintf(stderr, "cell (%d, %d) loaded as [%s], read back as [%s]\n", col, row,
                     Escaped(loaded.Cell(col, row)).c_str(),
                     Escaped(reloaded.Cell(col, row)).c_str());
        FUZZ_CHECK(!"the saved cell reads back the same");
      }
    }
  }
  // Once through the file, a worksheet is one the file holds exactly: saved and loaded
  // again it comes back byte for byte.
  Headless third("fuzz");
  LoadAndCheck(third, WorksheetFileText(reloaded));
  FUZZ_CHECK(third.session.sheet.LastRow == reloaded.LastRow);
  FUZZ_CHECK(std::memcmp(third.session.sheet.Bytes(), reloaded.Bytes(), kGridBytes) == 0);
  return 0;
}
