// The history of changes to the worksheet that undo and redo step through. A change keeps
// only what it changed: one cell's old and new ten characters, one inserted or deleted row's
// cells that held text, with its place, or an import's cells with the journal lines it added.
// Cells are (column, row).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "statements/commit_plan.h"
#include "statements/journal.h"
#include "worksheet/worksheet.h"

namespace fundlark {

// What an import changed: every cell, and the journal lines it added after the others.
struct ImportChange {
  std::vector<CellChange> cells;
  std::vector<JournalLine> journal;
};

// The cells a step keeps of what a change took away and of what it put there: of a row, only
// the cells that are not blank, so that a step costs what the row held; of a cell step, the
// one cell. Bit n of a mask stands for column n; the kept cells' ten characters follow one
// another in column order, those of `before` first.
struct UndoStep {
  enum class Kind : std::uint8_t { kCell, kInsertRow, kDeleteRow, kImport };
  Kind kind = Kind::kCell;
  std::int16_t col = kLabelCol;  // the cell changed; a row step's label column
  std::int16_t row = 0;          // the cell's row, or the row inserted or deleted
  std::int16_t last_row = 0;     // LastRow before the change
  // What the change took away: the cell's old text, the row an insert pushed off the grid's
  // far end, or the deleted row. And what it put there: the cell's new text or the new row.
  std::uint16_t before_cells = 0;
  std::uint16_t after_cells = 0;
  std::string cells;
  // An import's cells and journal lines, held apart (copies of the step share them) so
  // that the other steps, most of the history, do not carry their room.
  std::shared_ptr<const ImportChange> import;

  // The row or cell the step took away or put there, whole: 150 bytes for a row step, ten
  // for a cell step.
  std::string Before() const;
  std::string After() const;
};

class UndoHistory {
 public:
  static constexpr std::size_t kDepth = 1000;  // changes kept; the oldest goes first

  // Adds a change made after the last applied one: the undone changes past it can no
  // longer be redone.
  void Record(UndoStep step);
  // The change undo would take back, or null when there is none.
  const UndoStep* NextUndo() const;
  // The change redo would make again, or null when there is none.
  const UndoStep* NextRedo() const;
  void MarkUndone();
  void MarkRedone();
  void Clear();
  std::size_t UndoCount() const { return applied_; }
  std::size_t RedoCount() const { return steps_.size() - applied_; }

 private:
  std::deque<UndoStep> steps_;
  std::size_t applied_ = 0;  // steps_[0 .. applied_ - 1] are in the worksheet
};

// The step for one cell changed from `before` to what it holds now; kind kCell with equal
// texts means the command changed nothing.
UndoStep CellStep(const Worksheet& sheet, int col, int row, std::string_view before);
// The step for the row just inserted at `row`; `pushed_off` is the grid row the insert
// overwrote at the far end, and last_row is LastRow before the insert.
UndoStep InsertRowStep(const Worksheet& sheet, int row, std::string_view pushed_off, int last_row);
// The step for deleting `row`, taken before the delete.
UndoStep DeleteRowStep(const Worksheet& sheet, int row);
// The step for an import whose cells the sheet now holds, with the journal lines it added.
UndoStep ImportStep(const Worksheet& sheet, std::vector<CellChange> cells, std::vector<JournalLine> journal);

// Takes the step back on the worksheet; false, with the worksheet unchanged, when the
// worksheet is not in the state the step left it in.
bool UndoOn(Worksheet& sheet, const UndoStep& step);
// Makes the step again; false, with the worksheet unchanged, when the worksheet is not in
// the state the step started from.
bool RedoOn(Worksheet& sheet, const UndoStep& step);

}  // namespace fundlark
