// Which lines and stretches the terminal should move itself, for a rectangle the screen
// says moved. Gains are counted in cells that no longer need to be sent, each taken as about
// one byte, against the bytes of the terminal's own strings for the move.
#include "platform/frame_shifts.h"

#include <algorithm>

namespace fundlark {

bool Erasable(const Look& look, bool erase_paints) {
  if (look.ch != ' ' || look.face.reverse) return false;
  return erase_paints || (look.face.fg < 0 && look.face.bg < 0);
}

namespace {

// The cell of row r and column c.
std::size_t At(int r, int c) { return static_cast<std::size_t>(r * kScreenCols + c); }

// Cells of wanted row r that differ from shown row from (all of them when from is off screen).
int Differing(const Looks& shown, const Looks& want, int r, int from) {
  if (from < 0 || from >= kScreenRows) return kScreenCols;
  int count = 0;
  for (int c = 0; c < kScreenCols; ++c) count += !(want[At(r, c)] == shown[At(from, c)]);
  return count;
}

// The cell shown at column c of row r after shifting left..right by shift (nullptr where
// the shift uncovers it).
const Look* ShiftedCell(const Looks& shown, int r, int c, const RowShift& s) {
  if (c < s.left || c > s.right) return &shown[At(r, c)];
  const int from = c + s.shift;
  if (from < s.left || from > s.right) return nullptr;
  return &shown[At(r, from)];
}

// About what writing the cells of a line that differ costs: each cell, a stretch of one
// erasable blank at most an erase, and a move to each stretch (unchanged cells shorter than
// a move are written over instead).
int PaintCost(const Look* want, const std::array<bool, kScreenCols>& differs, const ShiftCosts& costs) {
  int cost = 0;
  int last = -kScreenCols;  // the last differing cell so far
  for (int c = 0; c < kScreenCols; ++c) {
    if (!differs[static_cast<std::size_t>(c)]) continue;
    const int gap = c - last - 1;
    cost += gap >= costs.move ? costs.move : gap;
    int end = c + 1;
    if (costs.erase >= 0 && Erasable(want[c], costs.erase_paints)) {
      while (end < kScreenCols && differs[static_cast<std::size_t>(end)] && want[end] == want[c]) ++end;
    }
    cost += std::min(end - c, costs.erase >= 0 && end - c > 1 ? costs.erase : kScreenCols);
    last = end - 1;
    c = end - 1;
  }
  return cost;
}

}  // namespace

LineScroll ChooseLineScroll(const Looks& shown, const Looks& want, const ScrollIntent& moved,
                            const ShiftCosts& costs) {
  LineScroll best;
  const int shift = moved.rows;
  const int k = shift > 0 ? shift : -shift;
  const int first = std::max(moved.top, 0);
  const int last = std::min(moved.bottom, kScreenRows - 1);
  if (costs.region < 0 || shift == 0 || moved.cols != 0 || last - first < k + 1) return best;
  std::array<int, kScreenRows> in_place{};
  for (int r = first; r <= last; ++r) in_place[static_cast<std::size_t>(r)] = Differing(shown, want, r, r);

  // A region's worth: the moved lines' cells that then match, less the lines the move
  // uncovers (drawn whole), less the bytes of the move itself. The region may be smaller
  // than the rows that moved, where their ends changed anyway.
  // prefix[i]: what moving rows 0..i-1 by shift gains; uncovered[i]: what drawing rows
  // 0..i-1 whole loses.
  std::array<int, kScreenRows + 1> prefix{}, uncovered{};
  for (int r = 0; r < kScreenRows; ++r) {
    const int now = in_place[static_cast<std::size_t>(r)];
    const int gained = r >= first && r <= last ? now - Differing(shown, want, r, r + shift) : 0;
    prefix[static_cast<std::size_t>(r + 1)] = prefix[static_cast<std::size_t>(r)] + gained;
    uncovered[static_cast<std::size_t>(r + 1)] = uncovered[static_cast<std::size_t>(r)] + kScreenCols - now;
  }
  auto sum = [](const std::array<int, kScreenRows + 1>& a, int from, int to) {
    return a[static_cast<std::size_t>(to + 1)] - a[static_cast<std::size_t>(from)];
  };
  const int cost = costs.region + k * costs.line;
  int best_gain = 0;
  for (int top = first; top + k + 1 <= last; ++top) {
    for (int bottom = top + k + 1; bottom <= last; ++bottom) {
      // Up (shift > 0): rows top..bottom-k take the lines below them, the last k are new.
      const int gain = shift > 0 ? sum(prefix, top, bottom - k) - sum(uncovered, bottom - k + 1, bottom)
                                 : sum(prefix, top + k, bottom) - sum(uncovered, top, top + k - 1);
      if (gain - cost > best_gain) {
        best_gain = gain - cost;
        best = LineScroll{top, bottom, shift};
      }
    }
  }
  return best;
}

RowShifts ChooseRowShifts(const Looks& shown, const Looks& want, const ScrollIntent& moved,
                          const ShiftCosts& costs) {
  RowShifts best{};
  const int k = moved.cols;
  const int left = std::max(moved.left, 0);
  const int right = std::min(moved.right, kScreenCols - 1);
  if (costs.chars < 0 || k == 0 || moved.rows != 0 || right - left < (k > 0 ? k : -k)) return best;
  for (int r = std::max(moved.top, 0); r <= std::min(moved.bottom, kScreenRows - 1); ++r) {
    // The cells that differ in place, and from the first to the last of them.
    std::array<bool, kScreenCols> differs{};
    int first_diff = -1, last_diff = -1;
    for (int c = 0; c < kScreenCols; ++c) {
      differs[static_cast<std::size_t>(c)] = !(want[At(r, c)] == shown[At(r, c)]);
      if (!differs[static_cast<std::size_t>(c)]) continue;
      if (first_diff < 0) first_diff = c;
      last_diff = c;
    }
    const Look* wanted_row = &want[At(r, 0)];
    const int in_place = first_diff < 0 ? 0 : PaintCost(wanted_row, differs, costs);
    if (in_place <= costs.chars) continue;
    // The stretch the screen moved, and its part from the first to the last changed cell,
    // which keeps what lies beyond the changes where it is.
    const RowShift candidates[] = {{left, right, k},
                                   {std::max(left, first_diff), std::min(right, last_diff), k}};
    int best_gain = 0;
    for (const RowShift& candidate : candidates) {
      if (candidate.right - candidate.left < (k > 0 ? k : -k)) continue;
      // The uncovered cells are blanks in the face of the first of them, if it is erasable.
      const Look& first_new = want[At(r, k > 0 ? candidate.right - k + 1 : candidate.left)];
      const bool blank_fits = Erasable(first_new, costs.erase_paints);
      std::array<bool, kScreenCols> after{};
      for (int c = 0; c < kScreenCols; ++c) {
        const Look* look = ShiftedCell(shown, r, c, candidate);
        const Look& wanted = want[At(r, c)];
        after[static_cast<std::size_t>(c)] = look != nullptr ? !(*look == wanted) : !(blank_fits && wanted == first_new);
      }
      const int gain = in_place - PaintCost(wanted_row, after, costs) - costs.chars;
      if (gain > best_gain) {
        best_gain = gain;
        best[static_cast<std::size_t>(r)] = candidate;
      }
    }
  }
  return best;
}

void ApplyLineScroll(const LineScroll& scroll, Looks& shown) {
  if (scroll.shift == 0) return;
  const int k = scroll.shift > 0 ? scroll.shift : -scroll.shift;
  auto row_of = [&](int r) { return shown.begin() + r * kScreenCols; };
  if (scroll.shift > 0) {
    std::copy(row_of(scroll.top + k), row_of(scroll.bottom + 1), row_of(scroll.top));
    std::fill(row_of(scroll.bottom - k + 1), row_of(scroll.bottom + 1), Look{});
  } else {
    std::copy_backward(row_of(scroll.top), row_of(scroll.bottom - k + 1), row_of(scroll.bottom + 1));
    std::fill(row_of(scroll.top), row_of(scroll.top + k), Look{});
  }
}

}  // namespace fundlark
