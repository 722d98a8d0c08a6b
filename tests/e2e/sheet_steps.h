// Steps and checks the fault and safety end-to-end tests share: a worksheet saved before
// the run, Rent's January changed in the editor, and reading a field back from a worksheet
// file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/harness.h"
#include "e2e/run_screen.h"

namespace fundlark::e2e {

inline constexpr char kBudget[] = "Rent\r\nFood\r\nFuel\r\n";
inline constexpr char kCouldNotWrite[] = "Could not write ";
inline constexpr char kQuickSaveFailed[] =
    "Could not write sprdsh.txt.  Press any key to continue.";
inline constexpr int kJanuary = 2;  // the field of January in a worksheet file line

// The worksheet that was saved before the run: Rent holds 100.00 in January.
inline std::string PriorSheet() {
  return ReadFileBytes(std::string(FUNDLARK_FIXTURES) + "/faults/prior.txt")
      .value_or("missing fixture faults/prior.txt");
}

// One field of the line whose label is given, in a worksheet file's text.
inline std::string Field(const std::optional<std::string>& text, const std::string& label,
                         int index) {
  if (!text) return "(no file)";
  std::size_t at = text->rfind(label + ",", 0) == 0 ? 0 : text->find("\n" + label + ",");
  if (at == std::string::npos) return "(no " + label + " line)";
  if (at != 0) ++at;
  const std::string line = text->substr(at, text->find('\r', at) - at);
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    start = line.find(',', start);
    if (start == std::string::npos) return "(short " + label + " line)";
    ++start;
  }
  return line.substr(start, line.find(',', start) - start);
}

// Rent's January in the worksheet file at the path.
inline std::string RentJanuary(const std::string& path) {
  return Field(ReadFileBytes(path), "Rent", kJanuary);
}

// Names in a directory that a write left behind: the temporary files start with a dot.
inline std::vector<std::string> HiddenFiles(const std::string& dir) {
  std::vector<std::string> hidden;
  for (const std::string& name : ListDirectory(dir))
    if (name.front() == '.') hidden.push_back(name);
  return hidden;
}

// The text of a symbolic link, or empty when the path is not one.
inline std::string LinkText(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return "";
  return std::filesystem::read_symlink(path, error).string();
}

// Rent's January replaced by the amount, then the editor back waiting for a command.
inline void ChangeRent(PtyProgram& program, const std::string& amount = "800") {
  ASSERT_TRUE(program.WaitForText("A5 Rent")) << program.ScreenText();
  program.SendKey("Right");
  program.SendKey("Right");
  program.Send(amount);
  program.SendKey("Alt-=");
  ASSERT_TRUE(program.WaitUntil(
      [&] {
        const int row = program.FindRow("C5 [Jan] Rent");
        return row != 0 && program.Row(row).find(amount + ".00") != std::string::npos;
      }))
      << program.ScreenText();
}

}  // namespace fundlark::e2e
