// A whole session for the run's tests on an in-memory screen, recorded frames and in-memory
// files, and the typed line a prompt takes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"
#include "run/session.h"
#include "support/frame_console.h"
#include "support/keys.h"
#include "support/memory_files.h"

namespace fundlark::test {

// A session on an in-memory screen with scripted keys.
struct SessionFixture {
  explicit SessionFixture(std::string command_tail = "") : s(platform, std::move(command_tail)) {}

  Screen screen;
  FrameConsole console{screen};
  MemoryFiles files;
  Platform platform{screen, console, files};
  Session s;

  // A screen row's characters, 1-based.
  std::string RowText(int row) const { return test::RowText(screen, row); }
};

// The text typed and Enter, as a prompt takes a line.
inline std::vector<PcKey> Line(std::string_view text) { return Keys({Typed(text), {kEnter}}); }

}  // namespace fundlark::test
