// The change history and the steps it keeps, applied back and forth on the worksheet.
#include "editor/undo_history.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <utility>

#include "worksheet/row_blocks.h"

namespace fundlark {
namespace {

// The step's cell gets the text; false outside the grid.
bool PutStepCell(Worksheet& sheet, const UndoStep& step, const std::string& text) {
  if (!Worksheet::InGrid(step.col, step.row)) return false;
  sheet.PutLeft(step.col, step.row, text);
  return true;
}

// Opens the step's row again when LastRow is `last_row` and writes the row's bytes into it.
bool ReopenStepRow(Worksheet& sheet, const UndoStep& step, int last_row, const std::string& bytes) {
  if (sheet.LastRow != last_row || !OpenCategoryRow(sheet, step.row)) return false;
  PutRowBytes(sheet, step.row, bytes);
  return true;
}

// Appends the cells of text (one after another, ten characters each) that are not blank to
// kept; the mask of those it kept.
std::uint16_t KeepCells(std::string_view text, std::string& kept) {
  std::uint16_t mask = 0;
  for (std::size_t n = 0; n * CellWidth < text.size(); ++n) {
    const std::string_view cell = text.substr(n * CellWidth, CellWidth);
    if (cell == BlankCell) continue;
    mask = static_cast<std::uint16_t>(mask | 1u << n);
    kept += cell;
  }
  return mask;
}

// The text of count cells: the kept ones where the mask has their bit, blanks elsewhere.
std::string KeptText(std::uint16_t mask, std::string_view kept, int count) {
  std::string text;
  text.reserve(static_cast<std::size_t>(count) * CellWidth);
  std::size_t at = 0;
  for (int n = 0; n < count; ++n) {
    if ((mask >> n & 1u) != 0) {
      text += kept.substr(at, CellWidth);
      at += CellWidth;
    } else {
      text += BlankCell;
    }
  }
  return text;
}

// One cell's text as the grid holds it: ten characters.
std::string CellText(std::string_view text) {
  std::string cell(text.substr(0, CellWidth));
  cell.resize(CellWidth, ' ');
  return cell;
}

}  // namespace

// A row step covers the grid's columns, a cell step its cell.
std::string UndoStep::Before() const {
  return KeptText(before_cells, cells, kind == Kind::kCell ? 1 : kGridCols);
}

// The kept cells after those of Before.
std::string UndoStep::After() const {
  const std::size_t skip = static_cast<std::size_t>(std::popcount(before_cells)) * CellWidth;
  return KeptText(after_cells, std::string_view(cells).substr(std::min(skip, cells.size())),
                  kind == Kind::kCell ? 1 : kGridCols);
}

// Drops the redo steps, appends, and lets the oldest go past the depth.
void UndoHistory::Record(UndoStep step) {
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(applied_), steps_.end());
  steps_.push_back(std::move(step));
  if (steps_.size() > kDepth) steps_.pop_front();
  applied_ = steps_.size();
}

// The last applied step.
const UndoStep* UndoHistory::NextUndo() const { return applied_ == 0 ? nullptr : &steps_[applied_ - 1]; }

// The first step after the applied ones.
const UndoStep* UndoHistory::NextRedo() const {
  return applied_ == steps_.size() ? nullptr : &steps_[applied_];
}

// One step fewer counts as applied.
void UndoHistory::MarkUndone() {
  if (applied_ > 0) --applied_;
}

// One step more counts as applied.
void UndoHistory::MarkRedone() {
  if (applied_ < steps_.size()) ++applied_;
}

// Forgets every step.
void UndoHistory::Clear() {
  steps_.clear();
  applied_ = 0;
}

// The cell's old text against what it holds now.
UndoStep CellStep(const Worksheet& sheet, int col, int row, std::string_view before) {
  UndoStep step;
  step.kind = UndoStep::Kind::kCell;
  step.col = static_cast<std::int16_t>(col);
  step.row = static_cast<std::int16_t>(row);
  step.last_row = static_cast<std::int16_t>(sheet.LastRow);
  step.before_cells = KeepCells(CellText(before), step.cells);
  step.after_cells = KeepCells(sheet.Cell(col, row), step.cells);
  return step;
}

// The new row as the insert left it, and the row it pushed off the far end.
UndoStep InsertRowStep(const Worksheet& sheet, int row, std::string_view pushed_off, int last_row) {
  UndoStep step;
  step.kind = UndoStep::Kind::kInsertRow;
  step.row = static_cast<std::int16_t>(row);
  step.last_row = static_cast<std::int16_t>(last_row);
  step.before_cells = KeepCells(pushed_off, step.cells);
  step.after_cells = KeepCells(RowBytes(sheet, row), step.cells);
  return step;
}

// The row as it stands before it goes, with every cell.
UndoStep DeleteRowStep(const Worksheet& sheet, int row) {
  UndoStep step;
  step.kind = UndoStep::Kind::kDeleteRow;
  step.row = static_cast<std::int16_t>(row);
  step.last_row = static_cast<std::int16_t>(sheet.LastRow);
  step.before_cells = KeepCells(RowBytes(sheet, row), step.cells);
  return step;
}

// The import's first cell is where the highlight goes.
UndoStep ImportStep(const Worksheet& sheet, std::vector<CellChange> cells, std::vector<JournalLine> journal) {
  UndoStep step;
  step.kind = UndoStep::Kind::kImport;
  step.last_row = static_cast<std::int16_t>(sheet.LastRow);
  if (!cells.empty()) {
    step.col = static_cast<std::int16_t>(cells.front().col);
    step.row = static_cast<std::int16_t>(cells.front().row);
  }
  step.import = std::make_shared<const ImportChange>(ImportChange{std::move(cells), std::move(journal)});
  return step;
}

namespace {

// Every cell of an import from one text to the other, or none when any cell no longer holds
// the text it should.
bool PutImportCells(Worksheet& sheet, const UndoStep& step, bool undo) {
  if (sheet.LastRow != step.last_row) return false;
  for (const CellChange& cell : step.import->cells) {
    if (sheet.Cell(cell.col, cell.row) != (undo ? cell.after : cell.before)) return false;
  }
  for (const CellChange& cell : step.import->cells) sheet.PutLeft(cell.col, cell.row, undo ? cell.before : cell.after);
  return true;
}

}  // namespace

// A cell gets its old text; an inserted row closes and the row it pushed off comes back;
// a deleted row opens again at its place with every cell.
bool UndoOn(Worksheet& sheet, const UndoStep& step) {
  switch (step.kind) {
    case UndoStep::Kind::kCell:
      return PutStepCell(sheet, step, step.Before());
    case UndoStep::Kind::kInsertRow:
      if (sheet.LastRow != step.last_row + 1 || !CloseCategoryRow(sheet, step.row)) return false;
      PutRowBytes(sheet, step.last_row + 2, step.Before());
      return true;
    case UndoStep::Kind::kDeleteRow:
      return ReopenStepRow(sheet, step, step.last_row - 1, step.Before());
    case UndoStep::Kind::kImport:
      return PutImportCells(sheet, step, true);
  }
  return false;
}

// The cell gets its new text; the row is inserted or deleted again as the command did.
bool RedoOn(Worksheet& sheet, const UndoStep& step) {
  switch (step.kind) {
    case UndoStep::Kind::kCell:
      return PutStepCell(sheet, step, step.After());
    case UndoStep::Kind::kInsertRow:
      return ReopenStepRow(sheet, step, step.last_row, step.After());
    case UndoStep::Kind::kDeleteRow:
      return sheet.LastRow == step.last_row && CloseCategoryRow(sheet, step.row);
    case UndoStep::Kind::kImport:
      return PutImportCells(sheet, step, false);
  }
  return false;
}

}  // namespace fundlark
