// A whole session for the run's tests on an in-memory screen, recorded frames and in-memory
// files, and the typed line a prompt takes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/video_memory.h"
#include "run/session.h"
#include "support/frame_console.h"
#include "support/keys.h"
#include "support/memory_files.h"

namespace fundlark::test {

// A session on an in-memory screen with scripted keys.
struct SessionFixture {
  explicit SessionFixture(std::string command_tail = "") : s(platform, std::move(command_tail)) {}

  VideoMemory video;
  FrameConsole console{video};
  MemoryFiles files;
  Platform platform{video, console, files};
  Session s;

  // A screen row's characters, 1-based.
  std::string RowText(int row) const {
    std::string text;
    for (int col = 0; col < kScreenCols; ++col)
      text.push_back(static_cast<char>(video.CellAt(row - 1, col)->ch));
    return text;
  }
};

// The text typed and Enter, as a prompt takes a line.
inline std::vector<PcKey> Line(std::string_view text) { return Keys({Typed(text), {kEnter}}); }

}  // namespace fundlark::test
