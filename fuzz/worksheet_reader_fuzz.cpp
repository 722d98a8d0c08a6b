// Fuzz target for the worksheet file: any bytes loaded as the worksheet at start-up; the
// grid must keep its shape, and saving and loading again must keep every cell.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Headless first("fuzz");
  LoadAndCheck(first, std::string(reinterpret_cast<const char*>(data), size));
  const Worksheet& loaded = first.session.sheet;
  const std::string saved = WorksheetFileText(loaded);

  // The saved file gives back every row and every cell's text.
  Headless second("fuzz");
  LoadAndCheck(second, saved);
  const Worksheet& reloaded = second.session.sheet;
  CheckReadBack(loaded, reloaded);

  // Once through the file, a worksheet is one the file holds exactly: saved and loaded
  // again it comes back byte for byte, and so does its file.
  Headless third("fuzz");
  LoadAndCheck(third, WorksheetFileText(reloaded));
  FUZZ_CHECK(third.session.sheet.LastRow == reloaded.LastRow);
  FUZZ_CHECK(std::memcmp(third.session.sheet.Bytes(), reloaded.Bytes(), kGridBytes) == 0);
  FUZZ_CHECK(WorksheetFileText(third.session.sheet) == WorksheetFileText(reloaded));
  return 0;
}
