// A toolkit on an in-memory cell buffer, a scripted console and a file-service double,
// with helpers to fill the screen with a recognisable pattern and read rows back.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scripted_console.h"
#include "platform/video_memory.h"
#include "screen/toolkit.h"

namespace fundlark::test {

// Answers Exists from a set of names and records every name it was asked about.
class FakeFiles : public Files {
 public:
  std::set<std::string> present;
  std::vector<std::string> asked;
  bool throw_on_exists = false;

  bool Exists(const std::string& pattern) override {
    asked.push_back(pattern);
    if (throw_on_exists) throw std::runtime_error("device not ready");
    return present.count(pattern) != 0;
  }
  std::optional<std::string> ReadAll(const std::string&) override { return std::nullopt; }
  WriteResult WriteAtomic(const std::string&, const std::string&) override { return {}; }
};

// A scripted console that keeps, at every key wait, the cursor and the cells on screen.
class RecordingConsole : public ScriptedConsole {
 public:
  using ScriptedConsole::ScriptedConsole;
  struct Frame {
    std::uint8_t cursor_start, cursor_end, cursor_row, cursor_col;
    std::array<ScreenCell, kScreenRows * kScreenCols> cells;
  };
  std::vector<Frame> seen;

  void Present() override {
    ScriptedConsole::Present();
    VideoMemory& v = Video();
    seen.push_back({v.cursor_start, v.cursor_end, v.cursor_row, v.cursor_col, v.Cells()});
  }
};

class ScreenTest : public ::testing::Test {
 protected:
  VideoMemory video;
  RecordingConsole console{video};
  FakeFiles files;
  Toolkit tk{Platform{video, console, files}};

  // 1-based access, as the toolkit addresses the screen.
  ScreenCell& At(int row, int col) { return *video.CellAt(row - 1, col - 1); }

  // Every cell gets a character and an attribute that depend on its position.
  void FillPattern() {
    for (int r = 1; r <= kScreenRows; ++r) {
      for (int c = 1; c <= kScreenCols; ++c) At(r, c) = PatternCell(r, c);
    }
  }
  static ScreenCell PatternCell(int row, int col) {
    return ScreenCell{static_cast<std::uint8_t>('!' + (row * 7 + col) % 90),
                      static_cast<std::uint8_t>((row * 80 + col) & 0xFF)};
  }

  // The characters of columns first..last of a row.
  std::string RowText(int row, int first = 1, int last = kScreenCols) {
    std::string text;
    for (int c = first; c <= last; ++c) text.push_back(static_cast<char>(At(row, c).ch));
    return text;
  }
};

}  // namespace fundlark::test
