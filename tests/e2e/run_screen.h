// What the end-to-end tests look for on fundlark's screen: the run loop's prompts on the
// last row, the editor waiting for a key on a cell, with the waits on them, and the date;
// and the steps built on them: a label typed over A5, the way to the save prompt.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <string_view>

#include "e2e/harness.h"

namespace fundlark::e2e {

inline constexpr int kPromptRow = 25;
inline constexpr char kSlashPrompt[] = "Press the slash key (/) to quit ";
inline constexpr char kAgain[] = "Do again? (Y/n)";
inline constexpr char kSavePrompt[] =
    "Enter (8 Char) FileName to Save WorkSheeet (Blank to NOT save) : ";

// Today's local date as the program writes it into the heading row, mm-dd-yyyy.
inline std::string TodayText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%Y", &local);
  return text;
}

// Whether the prompt row begins with the text.
inline bool PromptShows(const PtyProgram& program, std::string_view text) {
  return program.Row(kPromptRow).rfind(text, 0) == 0;
}

// Whether the prompt row holds the text and nothing after it, as when an answer was wiped.
inline bool PromptRowIs(const PtyProgram& program, std::string_view text) {
  const std::string row = program.Row(kPromptRow);
  return row.size() >= text.size() && row.compare(0, text.size(), text) == 0 &&
         row.find_first_not_of(' ', text.size()) == std::string::npos;
}

// Waits until the prompt row begins with the text; fails the test with the screen otherwise.
inline void AwaitPrompt(PtyProgram& program, std::string_view text) {
  ASSERT_TRUE(program.WaitUntil([&] { return PromptShows(program, text); }))
      << "waiting for [" << text << "]\n" << program.ScreenText();
}

// Whether the editor waits for a key: READY in the status field and the text cursor shown.
inline bool EditorReady(const PtyProgram& program) {
  return program.Row(1).find("READY") != std::string::npos && program.CursorVisible();
}

// Waits until the editor waits for a key; fails the test with the screen otherwise. A whole
// screen (the first, or one after a resize) is drawn with the cursor hidden, so once it shows
// the screen is complete.
inline void AwaitEditor(PtyProgram& program) {
  ASSERT_TRUE(program.WaitUntil([&] { return EditorReady(program); }))
      << "waiting for the editor\n" << program.ScreenText();
}

// Reads output until the editor waits for a key with its address line (inside the window's
// frame) beginning with the text, as "A5 Rent" or "D7 [Feb] Cat 7".
inline bool WaitForCell(PtyProgram& program, std::string_view addr_line) {
  return program.WaitUntil([&] {
    return program.Row(2).rfind("║" + std::string(addr_line), 0) == 0 && EditorReady(program);
  });
}

// Types a label over A5 and waits until the editor has stored it.
inline void TypeLabel(PtyProgram& program, const std::string& label) {
  program.Send(label + "\r");
  ASSERT_TRUE(WaitForCell(program, "A5 " + label)) << program.ScreenText();
}

// The question before a save replaces a file other than the one being edited.
inline std::string ExistsQuestion(const std::string& file) {
  return file + " exists. Replace it? (y/N)";
}

// Waits for the question before a save replaces the file and answers it with y.
inline void ReplaceWhenAsked(PtyProgram& program, const std::string& file) {
  AwaitPrompt(program, ExistsQuestion(file));
  program.Send("y");
}

// Leaves the editor and answers the question with n: the save prompt is shown.
inline void ToSavePrompt(PtyProgram& program) {
  program.Send("/");
  AwaitPrompt(program, kAgain);
  program.Send("n");
  AwaitPrompt(program, kSavePrompt);
}

}  // namespace fundlark::e2e
