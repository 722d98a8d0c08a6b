// The editor's calls as the run loop makes them: open, quit with "/" or Esc, resume on the
// same cell and view, close putting back what the window covered, and calls out of order.
#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace fundlark::test {
namespace {

// Every cell gets a character and colour of its own, so a wrong restore shows.
void FillPattern(EditorFixture& f) {
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      *f.screen.CellAt(row, col) = ScreenCell{static_cast<std::uint8_t>('!' + (row * 7 + col) % 90),
                                             static_cast<std::uint8_t>(row * 80 + col)};
    }
  }
}

TEST(SheetEditorTest, QuitLeavesTheWindowWithABlankStatusAndHiddenCursor) {
  for (PcKey quit : {kSlash, kEsc}) {
    EditorFixture f(30);
    EXPECT_TRUE(f.Run({kDown, kRight, quit}));
    EXPECT_EQ(f.action, EditorAction::kResume);
    EXPECT_EQ(f.console.KeysLeft(), 0u);
    EXPECT_TRUE(f.screen.CursorHidden());
    EXPECT_EQ(f.RowText(1, 73, 79), "\xB5     \xC6");
    EXPECT_EQ(f.RowText(2, 2, 20), "B6 [YTD] Cat 6     ");
    EXPECT_EQ(f.HighlightColumn(9), 16);
    EXPECT_FALSE(f.ed.WinSave.empty());
  }
}

TEST(SheetEditorTest, ResumeKeepsTheCellAndTheView) {
  EditorFixture f(50);
  ASSERT_TRUE(f.Run({kTab, kPgDn, kDown, kDown, kSlash}));
  EXPECT_FALSE(f.Run());
  EXPECT_EQ(f.action, EditorAction::kResume);
  EXPECT_EQ(f.ed.view.CurCol, 8);
  EXPECT_EQ(f.ed.view.CurRow, 27);
  EXPECT_EQ(f.ed.view.TopRow, 21);
  EXPECT_EQ(f.ed.view.LeftCol, 8);
  EXPECT_EQ(f.RowText(1, 74, 78), "READY");
  EXPECT_FALSE(f.screen.CursorHidden());
  ExpectSameAsFullRedraw(f);
}

TEST(SheetEditorTest, CloseRestoresWhatTheWindowCovered) {
  EditorFixture f(30);
  FillPattern(f);
  const auto before = f.screen.Cells();
  ASSERT_TRUE(f.Run({kPgDn, kTab, kSlash}));
  f.action = EditorAction::kClose;
  const std::size_t frames = f.console.seen.size();
  EXPECT_TRUE(f.Run());
  EXPECT_EQ(f.action, EditorAction::kReopen);
  EXPECT_EQ(f.console.seen.size(), frames) << "closing waits for no key";
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      ASSERT_EQ(f.screen.Cells()[row * 80 + col], before[row * 80 + col]) << row << "," << col;
    }
  }
  EXPECT_TRUE(f.ed.WinSave.empty());

  // A closed window can be opened again, on A5.
  f.screen.SetCursor(0, 0);
  f.Run();
  EXPECT_EQ(f.action, EditorAction::kResume);
  EXPECT_EQ(f.ed.view.CurRow, 5);
  EXPECT_EQ(f.ed.view.CurCol, 1);
  EXPECT_EQ(f.RowText(2, 2, 9), "A5 Cat 5");
}

// Resuming or closing needs the window an opening made: before one they do nothing.
TEST(SheetEditorTest, ResumeOrCloseBeforeOpeningDoesNothing) {
  // A code outside the named ones resumes.
  for (EditorAction action :
       {EditorAction::kResume, EditorAction::kClose, static_cast<EditorAction>(7)}) {
    EditorFixture f;
    FillPattern(f);
    const auto before = f.screen.Cells();
    f.action = action;
    EXPECT_TRUE(f.Run({kDown}));
    EXPECT_EQ(f.action, action);
    EXPECT_EQ(f.console.KeysLeft(), 1u);
    EXPECT_TRUE(f.screen.Cells() == before);
  }
}

}  // namespace
}  // namespace fundlark::test
