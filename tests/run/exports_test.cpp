// The printable exports' exact bytes for a small sheet and an empty one, and the order and
// names of the files a "$" save writes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "run/exports.h"
#include "run/run_fixture.h"
#include "worksheet/worksheet.h"

namespace fundlark {
namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(FUNDLARK_FIXTURES) + "/run/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << "missing fixture " << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The fixed rows, the date the editor writes and a TOTALS row.
Worksheet DatedSheet() {
  Worksheet sheet;
  BuildFixedRows(sheet);
  sheet.PutLeft(kLabelCol, kHeadingRow, "03-15-2026");
  for (int col = kYtdCol; col <= LastCol; ++col) sheet.PutRight(col, kTotalsRow, "0.00 ");
  sheet.LastRow = 4;
  PlaceEndRow(sheet);
  return sheet;
}

// Two categories, one with the characters HTML gives a meaning, and amounts in both
// halves of the year.
Worksheet SmallSheet() {
  Worksheet sheet = DatedSheet();
  sheet.PutLeft(kLabelCol, kTotalsRow + 1, "");
  sheet.LastRow = 6;
  sheet.PutLeft(kLabelCol, 5, "R&D <tax>");
  sheet.PutRight(kYtdCol, 5, "50.00 ");
  sheet.PutRight(kJanuaryCol, 5, "50.00 ");
  sheet.PutLeft(kLabelCol, 6, "Pay+");
  sheet.PutRight(kYtdCol, 6, "100.00 ");
  sheet.PutRight(kJanuaryCol + 6, 6, "100.00 ");  // July
  sheet.PutRight(kYtdCol, 4, "50.00 ");
  sheet.PutRight(kJanuaryCol, 4, "-50.00 ");
  sheet.PutRight(kJanuaryCol + 6, 4, "100.00 ");
  PlaceEndRow(sheet);
  return sheet;
}

TEST(ExportsTest, ExactBytesOfEachExport) {
  struct Case {
    const char* name;
    Worksheet sheet;
  };
  const Case cases[] = {{"small", SmallSheet()}, {"empty", DatedSheet()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HtmlExportText(c.sheet), Fixture(std::string(c.name) + ".htm"));
    EXPECT_EQ(FixedExportText(c.sheet, Charset::kUtf8), Fixture(std::string(c.name) + ".asc"));
    EXPECT_EQ(YtdExportText(c.sheet, Charset::kUtf8), Fixture(std::string(c.name) + ".ytd"));
  }
}

// The page's line counts for a sheet without categories: four rows on the first page,
// the headings and TOTALS on the second, between the fixed lines.
TEST(ExportsTest, EmptySheetLineCounts) {
  const Worksheet sheet = DatedSheet();
  auto lines = [](const std::string& text) {
    int n = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++n;
    return n;
  };
  EXPECT_EQ(lines(HtmlExportText(sheet)), 3 + 4 + 2 + 2 + 1);
  EXPECT_EQ(lines(FixedExportText(sheet, Charset::kUtf8)), 4);
  EXPECT_EQ(lines(YtdExportText(sheet, Charset::kUtf8)), 4);
  EXPECT_EQ(YtdExportText(sheet, Charset::kUtf8).substr(44), "03-15-2026      YTD \r\nTOTALS         0.00 \r\n");
}

// Cell bytes outside printable ASCII: the page writes each as the numeric reference of its
// code page 437 glyph's Unicode character and holds no other such byte; the printed copies
// write the glyph in the locale's character set (an ASCII stand-in where it has none, never
// a byte from 80h to 9Fh, which an eight-bit terminal runs as a control) and control bytes
// as "?".
TEST(ExportsTest, BytesOutsidePrintableAscii) {
  struct Case {
    std::string label;
    std::string html;
    std::string utf8, latin1, latin9, ascii;  // the printed copies' text in each set
  };
  const Case cases[] = {
      {"Caf\x82", "Caf&#233;", "Caf\xc3\xa9", "Caf\xe9", "Caf\xe9", "Cafe"},
      {"\x9b\x9c\x9d fund", "&#162;&#163;&#165; fund", "\xc2\xa2\xc2\xa3\xc2\xa5 fund", "\xa2\xa3\xa5 fund",
       "\xa2\xa3\xa5 fund", "cLY fund"},
      {"a\x1b[2Jb", "a&#8592;[2Jb", "a?[2Jb", "a?[2Jb", "a?[2Jb", "a?[2Jb"},
      {"\x01\x7f\x1a\x1f", "&#9786;&#8962;&#8594;&#9660;", "????", "????", "????", "????"},
      {"\xe1\xff<", "&#223;&#160;&lt;", "\xc3\x9f\xc2\xa0<", "\xdf\xa0<", "\xdf\xa0<", "B <"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.html);
    Worksheet sheet = DatedSheet();
    sheet.LastRow = 5;
    sheet.PutLeft(kLabelCol, 5, c.label);
    PlaceEndRow(sheet);
    const std::string pad(static_cast<std::size_t>(CellWidth) - c.label.size(), ' ');

    const std::string page = HtmlExportText(sheet);
    const std::string row = "\r\n" + c.html + pad;
    const std::size_t first = page.find(row);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(page.find(row, first + 1), std::string::npos) << "the second page's row";
    for (const char byte : page) {
      const auto b = static_cast<unsigned char>(byte);
      EXPECT_TRUE((b >= 0x20 && b < 0x7F) || b == '\r' || b == '\n') << static_cast<int>(b);
    }
    const std::pair<Charset, std::string> printed[] = {{Charset::kUtf8, c.utf8},
                                                       {Charset::kLatin1, c.latin1},
                                                       {Charset::kLatin9, c.latin9},
                                                       {Charset::kAscii, c.ascii}};
    for (const auto& [charset, text] : printed) {
      SCOPED_TRACE(static_cast<int>(charset));
      const std::string line = "\r\n" + text + pad;
      for (const std::string& copy : {FixedExportText(sheet, charset), YtdExportText(sheet, charset)}) {
        EXPECT_NE(copy.find(line), std::string::npos);
        if (charset == Charset::kUtf8) continue;
        for (const char byte : copy) {
          const auto b = static_cast<unsigned char>(byte);
          EXPECT_TRUE(b >= 0x20 ? b < 0x7F || b >= 0xA0 : b == '\r' || b == '\n') << static_cast<int>(b);
        }
      }
    }
  }
}

TEST(ExportsTest, ExportStepWritesInOrderUnderTheNameWithoutItsDollar) {
  struct Case {
    std::string save_name;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"$Home", {"Home.htm", "Home.asc", "Home.ytd", "budget.cat"}},
      {"$", {".htm", ".asc", ".ytd", "budget.cat"}},
      {"$$x", {"$x.htm", "$x.asc", "$x.ytd", "budget.cat"}},
  };
  for (const Case& c : cases) {
    test::MemoryFiles files;
    SaveFailures failures;
    ExportStep(files, SmallSheet(), c.save_name, Charset::kUtf8, failures);
    EXPECT_EQ(files.written, c.names) << c.save_name;
    EXPECT_TRUE(failures.empty());
  }
  // A failing file is reported and the files after it are still written.
  test::MemoryFiles files;
  files.failing = {"Home.asc"};
  SaveFailures failures;
  ExportStep(files, SmallSheet(), "$Home", Charset::kUtf8, failures);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].file, "Home.asc");
  EXPECT_TRUE(files.Get("Home.ytd") && files.Get("budget.cat"));
  EXPECT_EQ(*files.Get("budget.cat"), "R&D <tax> \r\nPay+      \r\n");
}

}  // namespace
}  // namespace fundlark
