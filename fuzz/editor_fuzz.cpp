// Fuzz target for the whole program headless: start-up, the run loop with the editor, and
// the exit dialogue, driven by keys made from the fuzz bytes. Before every key the grid's
// invariants and the editor's position must hold; at the end, the files the run wrote
// must read back to the worksheet it ended with, and undoing every change the run kept must
// give back the worksheet as loaded.
//
// Input: the first byte picks the starting files and the console (see Scenario); every
// later byte is an ordinary key, except a 0 byte, which makes the byte after it the scan
// code of an extended key.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "editor/undo_history.h"
#include "run/program.h"
#include "run/start_up.h"
#include "sheet_checks.h"
#include "worksheet/money_text.h"
#include "worksheet/sheet_text.h"

namespace {

using namespace fundlark;

// A worksheet file with `categories` rows of amounts, some at the ends of a cell's range
// so that sums overflow it.
std::string SheetFile(int categories) {
  Worksheet sheet;
  BuildFixedRows(sheet);
  const std::int64_t amounts[] = {500, -325, 12345, kHighestCellCents, kLowestCellCents, 1};
  int k = 0;
  for (int row = kFirstCategoryRow; row < kFirstCategoryRow + categories; ++row) {
    sheet.PutLeft(kLabelCol, row, "Cat" + std::to_string(row));
    for (int col = kJanuaryCol; col <= LastCol; col += 1 + row % 3) {
      sheet.PutRight(col, row, MoneyCell(amounts[k++ % 6]));
    }
  }
  sheet.LastRow = kTotalsRow + categories;
  return WorksheetFileText(sheet);
}

// What the run starts with, from the first input byte: bits 0-2 the files, bit 3 a
// monochrome display, bits 5-6 the date (bit 4 is left unused, so saved inputs keep theirs).
struct Scenario {
  std::string command_tail;
  std::vector<std::pair<std::string, std::string>> files;
  bool monochrome = false;
  std::string today;

  explicit Scenario(std::uint8_t pick) {
    static const std::string small = SheetFile(12);
    static const std::string nearly_full = SheetFile(MaxRow - kFirstCategoryRow - 1);  // LastRow 104
    static const std::string full = SheetFile(MaxRow - kFirstCategoryRow);             // LastRow 105
    switch (pick & 7) {
      case 0: break;  // no files: a sheet with no categories
      case 1: files = {{"budget.cat", "Rent\r\nFood\r\nFuel\r\n"}}; break;
      case 2: files = {{"SprdSH.txt", small}}; break;
      case 3: files = {{"SprdSH.txt", nearly_full}}; break;
      case 4: files = {{"SprdSH.txt", full}}; break;
      case 5: command_tail = "2026"; files = {{"2026.txt", small}}; break;
      case 6: command_tail = "1999 old"; files = {{"1999 old.txt", small}}; break;
      default: command_tail = "missing"; files = {{"budget.cat", "A\r\nB\r\n"}}; break;
    }
    monochrome = (pick & 8) != 0;
    static const char* const dates[] = {"03-15-2026", "01-01-2026", "12-31-2025", "07-04-1999"};
    today = dates[(pick >> 5) & 3];
  }
};

// The editor's position: the current cell within columns 1 to 14 and rows 1 to the
// sentinel, the view's top row and first column at least 1, and, once the window is
// open, the current cell on the grid lines shown and in a column shown whole.
void CheckPosition(const Session& s) {
  const EditorSession& ed = s.ed;
  FUZZ_CHECK(ed.view.CurRow >= 1 && ed.view.CurRow <= s.sheet.LastRow + 1);
  FUZZ_CHECK(ed.view.CurCol >= 1 && ed.view.CurCol <= LastCol);
  FUZZ_CHECK(ed.view.TopRow >= 1);
  FUZZ_CHECK(ed.view.LeftCol >= 1 && ed.view.LeftCol <= LastCol);
  if (!ed.window_open) return;
  FUZZ_CHECK(ed.view.CurRow >= ed.view.TopRow && ed.view.CurRow < ed.view.TopRow + ed.layout.grid_rows);
  FUZZ_CHECK(ed.view.CurCol >= ed.view.LeftCol && ed.view.CurCol < ed.view.RightCol);
}

// Keys from the fuzz bytes, then the keys that end the run: "n" to the run loop's
// question, "$fz" and Enter to the save prompt, a refused address to leave the go-to
// prompt, Esc anywhere else. The invariants are checked each time a key is asked for.
class FuzzConsole : public Console {
 public:
  FuzzConsole(Screen& screen, std::vector<PcKey> keys, const Scenario& scenario)
      : Console(screen), keys_(std::move(keys)), scenario_(scenario) {}

  const Session* session = nullptr;
  // The worksheet's content once start-up has loaded it, before any key of the editor.
  std::optional<std::string> loaded;

  void Present() override { screen().TakeScrolls(); }
  void Beep() override {}
  std::string TodayText() override { return scenario_.today; }

 protected:
  PcKey WaitTerminalKey() override { return NextKey(); }

 private:
  // Enough to leave any prompt; a run still going after them ends as a hang-up would.
  static constexpr int kMaxClosingKeys = 64;

  PcKey NextKey() {
    if (session != nullptr) {
      CheckGrid(session->sheet);
      CheckPosition(*session);
      if (session->started && !loaded) loaded = SheetContent(session->sheet);
    }
    if (next_ < keys_.size()) return keys_[next_++];
    if (pending_.empty()) {
      if (++closing_ > kMaxClosingKeys) throw SessionEnded{EndReason::kScriptEnd, 0};
      pending_ = ClosingKeys();
    }
    const PcKey key = pending_.front();
    pending_.erase(pending_.begin());
    return key;
  }

  // The text of screen row `row` (0-based).
  std::string ScreenRow(int row) {
    std::string text;
    for (int col = 0; col < kScreenCols; ++col) text += static_cast<char>(screen().CellAt(row, col)->ch);
    return text;
  }

  bool OnScreen(std::string_view text) {
    for (int row = 0; row < kScreenRows; ++row) {
      if (ScreenRow(row).find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<PcKey> ClosingKeys() {
    const std::string prompt = ScreenRow(kScreenRows - 1);
    if (prompt.rfind("Do again?", 0) == 0) return {AsciiKey('n')};
    if (prompt.rfind("Enter (8 Char) FileName", 0) == 0) {
      return {AsciiKey('$'), AsciiKey('f'), AsciiKey('z'), AsciiKey(kAsciiEnter)};
    }
    if (OnScreen("Enter address to go to:")) {
      // Emptied, then a column with no row: refused, and Esc at the message cancels.
      return {ExtendedKey(kScanAltC), AsciiKey('Z'), AsciiKey(kAsciiEnter)};
    }
    return {AsciiKey(kAsciiEsc)};
  }

  std::vector<PcKey> keys_;
  std::size_t next_ = 0;
  std::vector<PcKey> pending_;
  int closing_ = 0;
  const Scenario& scenario_;
};

std::vector<PcKey> DecodeKeys(const std::uint8_t* data, std::size_t size) {
  std::vector<PcKey> keys;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] != 0) {
      keys.push_back(AsciiKey(data[i]));
    } else if (i + 1 < size) {
      keys.push_back(ExtendedKey(data[++i]));
    }
  }
  return keys;
}

// Starts a run on a worksheet file of these bytes: the grid it loads must be sound and hold
// the worksheet.
void CheckLoadsAs(const std::string& bytes, const Worksheet& sheet) {
  Headless reader("fuzz");
  reader.files.Put("fuzz.txt", bytes);
  StartUp(reader.session);
  CheckGrid(reader.session.sheet);
  CheckReadBack(sheet, reader.session.sheet);
}

// Undoes every change the run kept on a copy of its worksheet: each step must fit, the grid
// stay sound, and the end be the worksheet as loaded, whose file text reads back to it.
void CheckUndoToTheStart(const Session& session, const std::string& loaded) {
  Worksheet sheet = session.sheet;
  UndoHistory history = session.ed.undo;
  // A history that reached its depth may have let the oldest changes go.
  const bool complete = history.UndoCount() + history.RedoCount() < UndoHistory::kDepth;
  while (const UndoStep* step = history.NextUndo()) {
    FUZZ_CHECK(UndoOn(sheet, *step));
    history.MarkUndone();
    CheckGrid(sheet);
  }
  if (!complete) return;
  FUZZ_CHECK(SheetContent(sheet) == loaded);
  CheckLoadsAs(WorksheetFileText(sheet), sheet);
}

// Loads the worksheet file `name` from the run's files, as a start-up would, and checks it
// holds the worksheet.
void CheckWorksheetFile(MemoryFiles& files, const std::string& name, const Worksheet& sheet) {
  const std::optional<std::string> bytes = files.ReadAll(name);
  FUZZ_CHECK(bytes.has_value());
  CheckLoadsAs(*bytes, sheet);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Scenario scenario(data[0]);
  Screen screen;
  if (scenario.monochrome) screen.UseMonochrome();
  FuzzConsole console(screen, DecodeKeys(data + 1, size - 1), scenario);
  MemoryFiles files;
  for (const auto& [name, bytes] : scenario.files) files.Put(name, bytes);
  Session session(Platform{screen, console, files}, scenario.command_tail);
  console.session = &session;

  std::ostringstream err;
  const int status = RunSession(session, [] {}, err);
  console.session = nullptr;
  if (err.str().find("internal error") != std::string::npos) {
    std::fprintf(stderr, "%s", err.str().c_str());
    FUZZ_CHECK(!"the run ends without an internal error");
  }
  CheckGrid(session.sheet);

  if (status == 0) {
    // Saved at the exit dialogue (unless the name was left blank): the worksheet file and,
    // for a "$" name, the category file read back to what was saved.
    std::string base = session.SaveName;
    const bool exports = !base.empty() && base.front() == '$';
    if (exports) base.erase(0, 1);
    if (!session.SaveName.empty()) CheckWorksheetFile(files, base + ".txt", session.sheet);
    if (exports) {
      const std::optional<std::string> category_file = files.ReadAll("budget.cat");
      FUZZ_CHECK(category_file.has_value());
      Headless categories("");
      categories.files.Put("budget.cat", *category_file);
      StartUp(categories.session);
      CheckCategoriesReadBack(session.sheet, categories.session.sheet);
    }
  } else {
    // Ended before the exit dialogue: unsaved work went to a rescue file.
    std::vector<std::string> rescues;
    for (const auto& [name, bytes] : files.All()) {
      if (name.find("-rescue") != std::string::npos) rescues.push_back(name);
    }
    if (SheetContent(session.sheet) != session.ed.saved_content) FUZZ_CHECK(!rescues.empty());
    for (const std::string& name : rescues) CheckWorksheetFile(files, name, session.sheet);
  }
  if (console.loaded) CheckUndoToTheStart(session, *console.loaded);
  return 0;
}
