// Fuzz target for the worksheet file: any bytes loaded as the worksheet at start-up. Each
// line must read as one row or stop start-up naming that line; a loaded grid must keep its
// shape, and saving and loading again must keep every cell, the second save byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "run/start_up.h"
#include "sheet_checks.h"
#include "worksheet/sheet_text.h"

namespace {

using namespace fundlark;

// One line of the file as the line rule sees it.
struct FileLine {
  int line;
  std::vector<std::string> fields;
};

FUZZ_UNTRACED std::vector<FileLine> LinesOf(const std::string& bytes) {
  std::vector<FileLine> lines;
  SheetReader reader(bytes);
  while (!reader.AtEnd()) {
    const int line = reader.LineNumber();
    lines.push_back({line, reader.ReadFields()});
  }
  return lines;
}

FUZZ_UNTRACED bool AllEmpty(const std::vector<std::string>& fields) {
  for (const std::string& field : fields) {
    if (!field.empty()) return false;
  }
  return true;
}

// The length of a field without the blanks at its end, which a cell pads anyway.
FUZZ_UNTRACED std::size_t Width(const std::string& field) {
  std::size_t end = field.size();
  while (end > 0 && (field[end - 1] == ' ' || field[end - 1] == '\0')) --end;
  return end;
}

// What the line rule makes of the file, worked out line by line on its own: the line that
// must stop start-up, or none, with the lines that become rows 4 on.
struct Expected {
  std::optional<int> refused_line;
  std::vector<const FileLine*> rows;
};

FUZZ_UNTRACED Expected Expect(const std::vector<FileLine>& lines) {
  Expected expected;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const FileLine& line = lines[k];
    if (line.fields.size() > static_cast<std::size_t>(LastCol)) {
      expected.refused_line = line.line;
      return expected;
    }
    if (k < 3 || AllEmpty(line.fields)) continue;  // the title lines, and lines of no text
    // A first line not labelled TOTALS (or blank) is the first category: row 4 stays the
    // TOTALS row start-up made, shown here as no line.
    if (expected.rows.empty()) {
      std::string label = line.fields[0];
      while (!label.empty() && (label.back() == ' ' || label.front() == ' ')) {
        label.erase(label.back() == ' ' ? label.size() - 1 : 0, 1);
      }
      if (!label.empty() && label != TotalsLabel) expected.rows.push_back(nullptr);
    }
    bool too_wide = false;
    for (const std::string& field : line.fields) too_wide = too_wide || Width(field) > CellWidth;
    // Rows 4 (TOTALS) to 105: 102 rows at most.
    if (too_wide || expected.rows.size() == MaxRow - kTotalsRow) {
      expected.refused_line = line.line;
      return expected;
    }
    expected.rows.push_back(&line);
  }
  return expected;
}

// Each row holds its line's fields: the label as read (TOTALS for a blank one in row 4), each
// value as its text or, for a number, as the same amount; the cells after the line's last
// field blank.
FUZZ_UNTRACED void CheckRows(const Worksheet& sheet, const Expected& expected) {
  FUZZ_CHECK(sheet.LastRow == kTotalsRow + std::max<int>(0, static_cast<int>(expected.rows.size()) - 1));
  for (std::size_t k = 0; k < expected.rows.size(); ++k) {
    const int row = kTotalsRow + static_cast<int>(k);
    if (expected.rows[k] == nullptr) {
      FUZZ_CHECK(sheet.Cell(kLabelCol, row).substr(0, TotalsLabel.size()) == TotalsLabel);
      for (int col = kYtdCol; col <= LastCol; ++col) FUZZ_CHECK(sheet.Cell(col, row) == BlankCell);
      continue;
    }
    const std::vector<std::string>& fields = expected.rows[k]->fields;
    Worksheet label;
    label.PutLeft(kLabelCol, row, fields[0]);
    if (row == kTotalsRow && TrimmedCell(label.Cell(kLabelCol, row)).empty())
      label.PutLeft(kLabelCol, row, TotalsLabel);
    FUZZ_CHECK(sheet.Cell(kLabelCol, row) == label.Cell(kLabelCol, row));
    for (int col = kYtdCol; col <= LastCol; ++col) {
      const std::size_t i = static_cast<std::size_t>(col - kLabelCol);
      const std::string_view cell = sheet.Cell(col, row);
      if (i >= fields.size() || TrimmedCell(fields[i]).empty()) {
        FUZZ_CHECK(cell == BlankCell);
        continue;
      }
      const CentsResult typed = EntryCents(TrimmedCell(fields[i]));
      const CentsResult stored = CellCents(cell);
      const bool same_text = TrimmedCell(cell) == TrimmedCell(fields[i]);
      const bool same_amount = typed.ok && stored.ok && typed.cents == stored.cents;
      if (!same_text && !same_amount) {
        std::fprintf(stderr, "line %d field %zu [%s] read as [%s]\n", expected.rows[k]->line,
                     i + 1, Escaped(fields[i]).c_str(), Escaped(cell).c_str());
        FUZZ_CHECK(!"a field reads into its own cell");
      }
    }
  }
}

// Starts a run whose worksheet file holds the bytes: the line a refusal names, or none when
// the sheet was loaded (its grid then checked).
FUZZ_UNTRACED std::optional<int> LoadAndCheck(Headless& run, const std::string& bytes) {
  run.files.Put("fuzz.txt", bytes);
  try {
    StartUp(run.session);
  } catch (const StartUpStopped& stopped) {
    const std::string prefix = "fundlark: fuzz.txt line ";
    const std::string message = stopped.what();
    FUZZ_CHECK(message.rfind(prefix, 0) == 0);
    FUZZ_CHECK(run.files.written.empty());
    return std::stoi(message.substr(prefix.size()));
  }
  FUZZ_CHECK(run.session.SheetName == "fuzz");
  CheckGrid(run.session.sheet);
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<FileLine> lines = LinesOf(bytes);
  const Expected expected = Expect(lines);
  Headless first("fuzz");
  const std::optional<int> refused = LoadAndCheck(first, bytes);
  if (refused != expected.refused_line) {
    std::fprintf(stderr, "refused at line %d, expected %d\n", refused.value_or(0),
                 expected.refused_line.value_or(0));
    FUZZ_CHECK(!"a line is one row or refused by its number");
  }
  if (refused) return 0;
  const Worksheet& loaded = first.session.sheet;
  CheckRows(loaded, expected);
  const std::string saved = WorksheetFileText(loaded);

  // The saved file gives back every row and every cell's text, and is never refused.
  Headless second("fuzz");
  FUZZ_CHECK(!LoadAndCheck(second, saved));
  const Worksheet& reloaded = second.session.sheet;
  CheckReadBack(loaded, reloaded);

  // Once through the file, a worksheet is one the file holds exactly: the second save is
  // the first byte for byte, and loading it gives the same grid.
  FUZZ_CHECK(WorksheetFileText(reloaded) == saved);
  Headless third("fuzz");
  FUZZ_CHECK(!LoadAndCheck(third, WorksheetFileText(reloaded)));
  FUZZ_CHECK(third.session.sheet.LastRow == reloaded.LastRow);
  FUZZ_CHECK(std::memcmp(third.session.sheet.Bytes(), reloaded.Bytes(), kGridBytes) == 0);
  return 0;
}
