// Editor figures: the time the command loop spends per key for Down, Right, PgDn and Tab
// (in process, scripted keys, a full worksheet), the memory the undo history takes per
// single-cell change and per row delete and the time of one undo on the full worksheet, and the bytes the
// presenter sends a terminal for the frame after each of those keys, with and without a
// scroll.
#include <malloc.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "editor/display.h"
#include "editor/editor_session.h"
#include "editor/sheet_editor.h"
#include "editor/undo_history.h"
#include "platform/files.h"
#include "bench/byte_counter.h"
#include "platform/presenter.h"
#include "platform/scripted_console.h"
#include "platform/screen.h"
#include "worksheet/money_text.h"
#include "worksheet/worksheet.h"

namespace {

using namespace fundlark;
using Clock = std::chrono::steady_clock;

using fundlark::bench::ByteCounter;

// A scripted console that can also show each frame on a terminal and note its bytes.
class BenchConsole : public ScriptedConsole {
 public:
  using ScriptedConsole::ScriptedConsole;
  Presenter* presenter = nullptr;
  ByteCounter* counter = nullptr;
  std::vector<std::size_t> frame_bytes;

  // The presenter takes the frame's scrolls before the scripted console lets them go.
  void Present() override {
    if (presenter != nullptr) {
      presenter->Present(screen());
      frame_bytes.push_back(counter->Take());
    }
    ScriptedConsole::Present();
  }
};

// A worksheet of 101 categories with amounts in every month, on the standard window.
struct Bench {
  Screen screen;
  BenchConsole console{screen};
  DirectoryFiles files;  // never written: the keys measured save nothing
  Toolkit tk{Platform{screen, console, files}};
  Worksheet sheet;
  EditorSession ed{sheet, tk};
  std::int16_t width = kWindowWidth, height = kWindowHeight;
  EditorAction action = EditorAction::kOpen;

  Bench() {
    BuildFixedRows(sheet);
    sheet.LastRow = MaxRow - 1;
    for (int row = kFirstCategoryRow; row <= sheet.LastRow; ++row) {
      sheet.PutLeft(kLabelCol, row, "Cat " + std::to_string(row));
      for (int col = kJanuaryCol; col <= LastCol; ++col) {
        sheet.PutLeft(col, row, MoneyCell((row * 7919 + col * 104729) % 100000 - 40000));
      }
    }
    PlaceEndRow(sheet);
    Run({});
  }

  // Runs the editor on the keys until they run out; the time of the whole call.
  double Run(const std::vector<PcKey>& keys) {
    console.AddKeys(keys);
    const auto start = Clock::now();
    try {
      SheetEditor(ed, width, height, action);
    } catch (const SessionEnded&) {
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  }

  // Back to A5 with the view at the top left, for the next call to resume there.
  void Reset() {
    Unhighlight(ed);
    ed.view.CurRow = kFirstCategoryRow;
    ed.view.CurCol = 1;
    ed.view.TopRow = 1;
    ed.view.LeftCol = 1;
  }
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Microseconds per key: a resumed editor running the keys, less one resuming on none.
void TimePerKey(Bench& bench, const char* name, const std::vector<PcKey>& keys) {
  constexpr int kRounds = 300;
  std::vector<double> with_keys, without;
  for (int round = 0; round < kRounds; ++round) {
    bench.Reset();
    without.push_back(bench.Run({}));
    bench.Reset();
    with_keys.push_back(bench.Run(keys));
  }
  const double per_key = (Median(with_keys) - Median(without)) / static_cast<double>(keys.size());
  std::printf("%-34s %4zu keys %9.2f us/key\n", name, keys.size(), per_key);
}

// The bytes of the frame shown after one key, from a given start.
void BytesOfKey(Bench& bench, const char* name, const std::vector<PcKey>& before, PcKey key) {
  bench.Reset();
  bench.Run(before);
  bench.console.frame_bytes.clear();
  bench.Run({key});
  // Frames: the resumed screen, then the one after the key.
  const std::size_t bytes = bench.console.frame_bytes.size() >= 2 ? bench.console.frame_bytes.back() : 0;
  std::printf("%-34s %6zu bytes\n", name, bytes);
}

std::vector<PcKey> Repeat(PcKey key, int n) { return std::vector<PcKey>(static_cast<std::size_t>(n), key); }

// Heap bytes in use, as the allocator counts them.
std::size_t HeapInUse() { return mallinfo2().uordblks; }

// The heap a copy of the history takes, as a total and per step.
void PrintHistoryBytes(const char* what, const UndoHistory& history) {
  const std::size_t steps = history.UndoCount();
  const std::size_t before = HeapInUse();
  auto copy = std::make_unique<UndoHistory>(history);
  const std::size_t bytes = HeapInUse() - before + sizeof(UndoHistory);
  std::printf("undo history after %zu %-23s %8zu bytes, %6.1f bytes/step (target: 1000 under 262144)\n",
              steps, what, bytes, static_cast<double>(bytes) / static_cast<double>(steps));
}

// The history after `changes` typed amounts, each one single-cell change, over the cells of
// the full worksheet.
void CellHistoryBytes(int changes) {
  Bench bench;
  std::vector<PcKey> keys;
  for (int i = 0; i < changes; ++i) {
    keys.push_back(AsciiKey(static_cast<std::uint8_t>('1' + i % 9)));
    keys.push_back(AsciiKey(kAsciiEnter));
    keys.push_back(ExtendedKey(i % 40 == 39 ? kScanHome : kScanDown));
  }
  bench.Run(keys);
  PrintHistoryBytes("single-cell changes", bench.ed.undo);
}

// The history after `changes` row deletes of the full worksheet's category rows (a label and
// every month's amount: the largest row steps), each step the one Ctrl-F6 records.
void RowHistoryBytes(int changes) {
  Bench bench;
  UndoHistory history;
  const int rows = bench.sheet.LastRow - kFirstCategoryRow;
  for (int i = 0; i < changes; ++i) history.Record(DeleteRowStep(bench.sheet, kFirstCategoryRow + i % rows));
  PrintHistoryBytes("row deletes", history);
}

// The history after `changes` row commands typed on the full worksheet: from TOTALS, Ctrl-F6
// deletes the category below and F7 opens a new one in its place, by turns.
void EditedRowHistoryBytes(int changes) {
  Bench bench;
  std::vector<PcKey> keys{ExtendedKey(kScanUp)};
  for (int i = 0; i < changes; ++i) {
    if (i % 2 == 0) {
      keys.push_back(ExtendedKey(kScanCtrlF6));
      keys.push_back(AsciiKey('y'));
    } else {
      keys.push_back(ExtendedKey(kScanF7));
    }
  }
  bench.Run(keys);
  PrintHistoryBytes("row deletes and inserts", bench.ed.undo);
}

// Microseconds of one Ctrl-Z on the full worksheet, the change made again before each
// round: the resumed editor's run with the key, less one resuming on none.
void TimeOfUndo(const char* name, const std::vector<PcKey>& change) {
  constexpr int kRounds = 300;
  const PcKey undo = AsciiKey(kAsciiCtrlZ);
  Bench bench;
  std::vector<double> with_undo, without;
  for (int round = 0; round < kRounds; ++round) {
    bench.Reset();
    without.push_back(bench.Run({}));
    bench.Reset();
    bench.Run(change);
    with_undo.push_back(bench.Run({undo}));
  }
  std::printf("%-34s %9.2f us (LastRow %d after it)\n", name, Median(with_undo) - Median(without),
              bench.sheet.LastRow);
}

}  // namespace

int main() {
  const PcKey down = ExtendedKey(kScanDown), right = ExtendedKey(kScanRight);
  const PcKey pgdn = ExtendedKey(kScanPgDn), tab = AsciiKey(kAsciiTab);
  Bench bench;

  std::printf("time per key in process (101 categories, standard window)\n");
  TimePerKey(bench, "Down (15 in the window)", Repeat(down, 15));
  TimePerKey(bench, "Down (101, 86 of them scrolling)", Repeat(down, 101));
  TimePerKey(bench, "Right (13, 7 of them scrolling)", Repeat(right, 13));
  TimePerKey(bench, "PgDn (5 pages down)", Repeat(pgdn, 5));
  TimePerKey(bench, "Tab (once)", {tab});

  std::printf("undo on the full worksheet (101 categories, LastRow %d)\n", MaxRow - 1);
  CellHistoryBytes(static_cast<int>(UndoHistory::kDepth));
  RowHistoryBytes(static_cast<int>(UndoHistory::kDepth));
  EditedRowHistoryBytes(static_cast<int>(UndoHistory::kDepth));
  // Ctrl-F6 on TOTALS deletes row 5: its undo moves every category row back down.
  TimeOfUndo("undo of deleting row 5", {ExtendedKey(kScanUp), ExtendedKey(kScanCtrlF6), AsciiKey('y')});
  TimeOfUndo("undo of one amount in row 5", {ExtendedKey(kScanRight), ExtendedKey(kScanRight),
                                             AsciiKey('7'), AsciiKey(kAsciiEnter)});

  int master = -1, slave = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
    std::perror("openpty");
    return 0;
  }
  try {
    ByteCounter counter(master);
    TerminalDescription terminal("xterm-256color", slave);
    Presenter presenter(terminal, PresenterSetup{slave, false});
    counter.Take();
    bench.console.presenter = &presenter;
    bench.console.counter = &counter;
    std::printf("bytes sent to an xterm-256color terminal for the frame after a key\n");
    BytesOfKey(bench, "Down in the window", {}, down);
    BytesOfKey(bench, "Down scrolling the grid", Repeat(down, 15), down);
    BytesOfKey(bench, "Right in the window", {}, right);
    BytesOfKey(bench, "Right scrolling the cells", Repeat(right, 6), right);
    BytesOfKey(bench, "PgDn", {}, pgdn);
    BytesOfKey(bench, "Tab", {}, tab);
    bench.console.presenter = nullptr;
    presenter.End();
  } catch (const std::exception& e) {
    std::printf("no terminal figures: %s\n", e.what());
  }
  close(slave);
  close(master);
  return 0;
}
