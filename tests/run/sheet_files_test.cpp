// Choosing the worksheet, reading worksheet and category files (limits and damaged files
// included), and saving then loading again through the real file services.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "editor/editor_session.h"
#include "editor/recalculate.h"
#include "run/run_fixture.h"
#include "run/sheet_files.h"
#include "support/temp_dir.h"
#include "worksheet/sheet_text.h"
#include "worksheet/worksheet.h"

namespace fundlark {
namespace {

using test::MemoryFiles;

const std::string kHeaderLines =
    ",Fundlark,Budget Spr,eadsheet v,4.3 02/22/,13 by QXZe,mbla,,,,,,,\r\n"
    ",,,,,,,,,,,,,\r\n"
    "03-15-2026,YTD,January,February,March,April,May,June,July,August,September,October,"
    "November,December\r\n";

// A worksheet file line: the fields given, then empty ones up to fourteen.
std::string Line(std::vector<std::string> fields) {
  fields.resize(14);
  std::string line = fields[0];
  for (std::size_t i = 1; i < fields.size(); ++i) line += "," + fields[i];
  return line;
}

// A worksheet file: the three fixed lines, then the given lines with CR LF.
std::string SheetFile(const std::vector<std::string>& lines) {
  std::string bytes = kHeaderLines;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// A worksheet as start-up leaves it before loading.
Worksheet FixedSheet() {
  Worksheet sheet;
  BuildFixedRows(sheet);
  return sheet;
}

struct Loaded {
  Worksheet sheet = FixedSheet();
  SheetChoice choice;
};

Loaded Choose(MemoryFiles& files, const std::string& tail) {
  Screen screen;
  ScriptedConsole console(screen);
  Toolkit tk(Platform{screen, console, files});
  Loaded loaded;
  loaded.choice = ChooseSheet(tk, loaded.sheet, tail);
  return loaded;
}

std::string Label(const Worksheet& sheet, int row) { return std::string(sheet.Cell(kLabelCol, row)); }

TEST(ChooseSheetTest, NamedThenDefaultThenCategoriesThenNothing) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    std::string tail;
    std::string name;       // SheetName afterwards
    int last_row;
    std::string row5_label;
  };
  const std::string home = SheetFile({Line({"TOTALS"}), Line({"Home rent", "5.00", "5.00"})});
  const std::string deflt =
      SheetFile({Line({"TOTALS"}), Line({"Default", "1.00", "1.00"}), Line({"Other"})});
  const std::string cats = "Rent\r\nFood\r\n";
  const Case cases[] = {
      {"named file exists", {{"Home.txt", home}, {"SprdSH.txt", deflt}}, "Home", "Home", 5,
       "Home rent "},
      {"named file in another case", {{"HOME.TXT", home}}, "home", "home", 5, "Home rent "},
      {"named file missing: default", {{"SprdSH.txt", deflt}, {"budget.cat", cats}}, "Gone",
       "SprdSH", 6, "Default   "},
      {"no name: default in any case", {{"sprdsh.txt", deflt}}, "", "SprdSH", 6, "Default   "},
      {"no worksheet: categories", {{"Budget.CAT", cats}}, "Gone", "", 6, "Rent      "},
      {"nothing at all", {}, "", "", 4, "          "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFiles files;
    for (const auto& [name, bytes] : c.files) files.Put(name, bytes);
    Loaded loaded = Choose(files, c.tail);
    EXPECT_EQ(loaded.choice.sheet_name, c.name);
    EXPECT_EQ(loaded.sheet.LastRow, c.last_row);
    EXPECT_EQ(Label(loaded.sheet, 5), c.row5_label);
    EXPECT_EQ(Label(loaded.sheet, kTotalsRow), "TOTALS    ");
  }
}

// The file loaded as spelt on disk, "Home.txt" named as Home.txt, the notice for a named
// sheet not found, and the stop for a file that is there but cannot be read. Every file
// here holds the one category "Rent".
TEST(ChooseSheetTest, FileNoticeAndStop) {
  struct Case {
    const char* what;
    std::vector<std::string> files;
    std::vector<std::string> unreadable;
    std::string tail;
    std::string name;
    std::string file;
    std::string notice;
    std::string stop;
    bool rent;  // the category was loaded
  };
  const Case cases[] = {
      {"named", {"Home.txt"}, {}, "Home", "Home", "Home.txt", "", "", true},
      {"named with .txt", {"Home.txt"}, {}, "Home.txt", "Home", "Home.txt", "", "", true},
      {"named with .TXT, another case on disk", {"home.txt"}, {}, "Home.TXT", "Home", "home.txt",
       "", "", true},
      {"a .txt.txt file wins", {"Home.txt", "Home.txt.txt"}, {}, "Home.txt", "Home.txt",
       "Home.txt.txt", "", "", true},
      {"only .txt", {".txt.txt"}, {}, ".txt", ".txt", ".txt.txt", "", "", true},
      {"named missing, default", {"sprdsh.TXT"}, {}, "Home.txt", "SprdSH", "sprdsh.TXT",
       "Home.txt not found: editing sprdsh.TXT", "", true},
      {"named missing, categories", {"budget.cat"}, {}, "Home", "", "",
       "Home.txt not found: starting a new worksheet", "", true},
      {"named missing, nothing", {}, {}, "-2026", "", "",
       "-2026.txt not found: starting a new worksheet", "", false},
      {"a wildcard names no file", {"Home.txt"}, {}, "Ho*", "", "",
       "Ho*.txt not found: starting a new worksheet", "", false},
      {"no name, default", {"SprdSH.txt"}, {}, "", "SprdSH", "SprdSH.txt", "", "", true},
      {"named unreadable", {"Home.txt", "SprdSH.txt"}, {"Home.txt"}, "home", "", "", "",
       "cannot read Home.txt: Permission denied", false},
      {"default unreadable", {"SprdSH.txt", "budget.cat"}, {"sprdsh.txt"}, "Gone", "", "", "",
       "cannot read SprdSH.txt: Permission denied", false},
      {"categories unreadable", {"Budget.cat"}, {"budget.cat"}, "", "", "", "",
       "cannot read Budget.cat: Permission denied", false},
  };
  const std::string sheet = SheetFile({Line({"TOTALS"}), Line({"Rent"})});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFiles files;
    for (const std::string& name : c.files)
      files.Put(name, name.ends_with(".cat") ? "Rent\r\n" : sheet);
    files.unreadable = std::set<std::string>(c.unreadable.begin(), c.unreadable.end());
    Loaded loaded = Choose(files, c.tail);
    EXPECT_EQ(loaded.choice.sheet_name, c.name);
    EXPECT_EQ(loaded.choice.file, c.file);
    EXPECT_EQ(loaded.choice.notice, c.notice);
    EXPECT_EQ(loaded.choice.stop, c.stop);
    EXPECT_EQ(Label(loaded.sheet, 5), c.rent ? "Rent      " : "          ");
    EXPECT_TRUE(files.written.empty());
  }
}

TEST(LoadCategoriesTest, EveryNonEmptyItemIsOneCategory) {
  MemoryFiles files;
  files.Put("budget.cat", "Rent\r\n\r\nFood,Fuel\r\n");
  Loaded loaded = Choose(files, "");
  EXPECT_EQ(loaded.sheet.LastRow, 7);
  EXPECT_EQ(Label(loaded.sheet, 5), "Rent      ");
  EXPECT_EQ(Label(loaded.sheet, 6), "Food      ");
  EXPECT_EQ(Label(loaded.sheet, 7), "Fuel      ");
  for (int col = kYtdCol; col <= LastCol; ++col)
    EXPECT_EQ(loaded.sheet.Cell(col, 6), BlankCell) << "column " << col;
}

TEST(LoadWorksheetTest, RowsFromLineFourOnOneLineEach) {
  Worksheet sheet = FixedSheet();
  ASSERT_FALSE(ReadWorksheetBytes(sheet, SheetFile({Line({"TOTALS", "-7.00", "-7.00"}), ",",
                                                    Line({"Groceries", "7.00", "7.00"}),
                                                    "\"Rent, flat\",1.00,,,,,,,,,,,,2.00"})));
  EXPECT_EQ(sheet.LastRow, 6);
  EXPECT_EQ(Label(sheet, 4), "TOTALS    ");
  EXPECT_EQ(sheet.Cell(kYtdCol, 4), "    -7.00 ");
  // The line holding only a comma has no text: it takes no row.
  EXPECT_EQ(Label(sheet, 5), "Groceries ");
  EXPECT_EQ(sheet.Cell(kJanuaryCol, 5), "     7.00 ");
  EXPECT_EQ(Label(sheet, 6), "Rent, flat");
  EXPECT_EQ(sheet.Cell(LastCol, 6), "     2.00 ");
  EXPECT_EQ(Label(sheet, 3), std::string(BlankCell)) << "row 3 is not read from the file";
}

// A line of fewer fields than a row has is that row with blank cells after them, as a script
// writes it; the next line is the next row, however short either is. A line without a label
// but with amounts keeps them under a blank label. A script's file may leave the TOTALS line
// out: its first line is then the first category, and TOTALS stays as start-up made it.
TEST(LoadWorksheetTest, ShortLinesAreRowsWithBlankCells) {
  for (const std::string totals : {"TOTALS\n", ""}) {
    SCOPED_TRACE(totals.empty() ? "no TOTALS line" : "TOTALS line");
    Worksheet sheet = FixedSheet();
    ASSERT_FALSE(ReadWorksheetBytes(
        sheet, kHeaderLines + totals + "Rent,,500\nFood,,200\r\nCar,,50\n,,9\n\"Note\r\nline\",,1\n"));
    EXPECT_EQ(sheet.LastRow, 9);
    EXPECT_EQ(Label(sheet, kTotalsRow), "TOTALS    ");
    for (int col = kYtdCol; col <= LastCol; ++col) EXPECT_EQ(sheet.Cell(col, kTotalsRow), BlankCell);
    const std::pair<std::string, std::string> rows[] = {{"Rent      ", "   500.00 "},
                                                        {"Food      ", "   200.00 "},
                                                        {"Car       ", "    50.00 "},
                                                        {"          ", "     9.00 "},
                                                        {"Note\r\nline", "     1.00 "}};
    for (int row = 5; row <= 9; ++row) {
      SCOPED_TRACE(row);
      EXPECT_EQ(Label(sheet, row), rows[row - 5].first);
      EXPECT_EQ(sheet.Cell(kYtdCol, row), BlankCell);
      EXPECT_EQ(sheet.Cell(kJanuaryCol, row), rows[row - 5].second);
      for (int col = kJanuaryCol + 1; col <= LastCol; ++col) EXPECT_EQ(sheet.Cell(col, row), BlankCell);
    }
  }
}

// A file that would not come back whole when saved is refused at the line where it goes
// wrong, and the sheet is left as it was: a line of more fields than a row has, a field
// wider than its cell, more categories than the grid holds, more bytes than any sheet file.
TEST(LoadWorksheetTest, RefusedFilesNameTheLine) {
  std::vector<std::string> many = {Line({"TOTALS"})};
  std::string many_labels;
  for (int k = 1; k <= 102; ++k) {
    many.push_back(Line({"C" + std::to_string(k), "1.00"}));
    many_labels += "C" + std::to_string(k) + (k % 2 == 0 ? "\r\n" : ",");
  }
  struct Case {
    const char* what;
    bool categories;
    std::string bytes;
    std::string problem;
  };
  const Case cases[] = {
      {"a 15th field", false,
       SheetFile({Line({"TOTALS"}), Line({"Rent", "1"}), Line({"Food"}) + ",Notes", Line({"Car"})}),
       " line 6: 15 fields, a row has 14"},
      {"more fields on a title line", false, kHeaderLines.substr(0, 10) + ",x," + kHeaderLines.substr(10),
       " line 1: 16 fields, a row has 14"},
      {"an amount too wide", false, SheetFile({Line({"TOTALS"}), Line({"Rent", "", "12345678.91"})}),
       " line 5: field 3 is 11 characters wide, a cell holds 10"},
      {"a number text too wide", false, SheetFile({Line({"TOTALS"}), Line({"Rent", "0000012345x"})}),
       " line 5: field 2 is 11 characters wide, a cell holds 10"},
      {"a label too wide", false,
       SheetFile({Line({"TOTALS"}), Line({"Rent"}), Line({"\"Groceries \r\nand more\""})}),
       " line 6: field 1 is 20 characters wide, a cell holds 10"},
      {"after a quoted line end, the next line", false,
       SheetFile({Line({"TOTALS"}), Line({"\"a\r\nb\""}), Line({"Food"}) + ",x"}),
       " line 7: 15 fields, a row has 14"},
      {"a 102nd category", false, SheetFile(many), " line 106: more than 101 categories, the grid holds 101"},
      {"a 102nd category label", true, many_labels, " line 51: more than 101 categories, the grid holds 101"},
      {"a category label too wide", true, "Rent\r\n\r\nFood,Groceries and more\r\n",
       " line 3: field 2 is 18 characters wide, a cell holds 10"},
      {"larger than a sheet file", false, std::string(kMaxSheetFileBytes + 1, '\n'),
       ": " + std::to_string(kMaxSheetFileBytes + 1) + " bytes, more than a sheet file holds (" +
           std::to_string(kMaxSheetFileBytes) + ")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Worksheet sheet = FixedSheet();
    sheet.PutLeft(kLabelCol, 5, "Before");
    const Worksheet before = sheet;
    const std::optional<SheetProblem> problem =
        c.categories ? ReadCategoryBytes(sheet, c.bytes) : ReadWorksheetBytes(sheet, c.bytes);
    ASSERT_TRUE(problem);
    EXPECT_EQ(SheetProblemText("Home.txt", *problem), "Home.txt" + c.problem);
    EXPECT_EQ(std::string(sheet.Bytes(), kGridBytes), std::string(before.Bytes(), kGridBytes));
    EXPECT_EQ(sheet.LastRow, before.LastRow);
  }
}

// The size limit holds at start-up for the worksheet and the category file alike: a file of
// the limit loads, one byte more stops start-up naming the file and its size.
TEST(LoadWorksheetTest, FileOverTheSizeLimitStopsStartUp) {
  for (const std::string file : {"Home.txt", "budget.cat"}) {
    SCOPED_TRACE(file);
    const std::string start = kHeaderLines + Line({"TOTALS"}) + "\r\n";
    const std::string fits = start + std::string(kMaxSheetFileBytes - start.size(), '\n');
    for (const std::size_t extra : {0, 1}) {
      MemoryFiles files;
      files.Put(file, fits + std::string(extra, '\n'));
      Loaded loaded = Choose(files, file == "Home.txt" ? "Home" : "");
      EXPECT_EQ(loaded.choice.stop,
                extra == 0 ? "" : file + ": " + std::to_string(kMaxSheetFileBytes + 1) +
                                      " bytes, more than a sheet file holds (" +
                                      std::to_string(kMaxSheetFileBytes) + ")");
    }
  }
}

// Line ends as other tools write them: LF alone, CR alone, a missing last line end, and a
// 1Ah byte after which nothing is read.
TEST(LoadWorksheetTest, LineEndsOfOtherTools) {
  const std::string totals = Line({"TOTALS", "1.00", "1.00"});
  const std::string rent = Line({"Rent", "1.00", "1.00"});
  const std::string lf = "t\n\nh\n" + totals + "\n" + rent + "\n";
  const std::string cr = "t\r\rh\r" + totals + "\r" + rent + "\r";
  const std::string no_end = "t\r\n\r\nh\r\n" + totals + "\r\n" + rent;
  const std::string eof_byte =
      "t\r\n\r\nh\r\n" + totals + "\r\n" + rent + "\r\n\x1A" + Line({"Lost", "9.00"}) + "\r\n";
  for (const std::string& bytes : {lf, cr, no_end, eof_byte}) {
    Worksheet sheet = FixedSheet();
    ReadWorksheetBytes(sheet, bytes);
    EXPECT_EQ(sheet.LastRow, 5);
    EXPECT_EQ(Label(sheet, 5), "Rent      ");
    EXPECT_EQ(sheet.Cell(kJanuaryCol, 5), "     1.00 ");
  }
}

// A file of three lines or fewer (an empty SprdSH.txt, say) is a sheet without categories
// that still has its TOTALS row and can take new ones.
TEST(LoadWorksheetTest, ShortFileKeepsTotalsRow) {
  for (const std::string& bytes : {std::string(), std::string("x\r\n"), kHeaderLines,
                                   kHeaderLines + "\r\n,,,\r\n"}) {
    Worksheet sheet = FixedSheet();
    ReadWorksheetBytes(sheet, bytes);
    EXPECT_EQ(sheet.LastRow, 4) << bytes;
    PlaceEndRow(sheet);
    EXPECT_EQ(Label(sheet, 4), "TOTALS    ");
    EXPECT_EQ(Label(sheet, 5), "EndRow    ");
  }
}

// A blank label on the TOTALS line would be saved as an empty field and shift every
// field after it when read again: the row keeps its TOTALS label.
TEST(LoadWorksheetTest, BlankTotalsLabelStaysTotals) {
  Worksheet sheet = FixedSheet();
  ReadWorksheetBytes(sheet, SheetFile({Line({"\" \"", "1.00"}), Line({"Rent", "3.00"})}));
  EXPECT_EQ(sheet.LastRow, 5);
  EXPECT_EQ(Label(sheet, 4), "TOTALS    ");
  EXPECT_EQ(sheet.Cell(kYtdCol, 4), "     1.00 ");
  EXPECT_EQ(Label(sheet, 5), "Rent      ");
}

// Value fields written without cents count as whole units; the system's own amount texts
// and any other text load exactly as they stand.
TEST(LoadWorksheetTest, PlainNumbersBecomeAmounts) {
  struct Case {
    std::string field;
    std::string cell;
  };
  const Case cases[] = {
      {"25", "    25.00 "},        {"12.5", "    12.50 "},       {"-3", "    -3.00 "},
      {"+2", "     2.00 "},        {".5", "     0.50 "},        {"12.", "    12.00 "},
      {"007", "     7.00 "},       {"25  ", "    25.00 "},       {"12.50", "    12.50 "},
      {"-0.05", "    -0.05 "},     {"999999.99", "999999.99 "},  {"-99999.99", "-99999.99 "},
      {"1000000", "  1000000 "},   {"1000000.00", "1000000.00"}, {"-100000", "  -100000 "},
      {"1.234", "    1.234 "},     {"1e3", "      1e3 "},       {"-", "        - "},
      {"1.2.3", "    1.2.3 "},     {"abc", "      abc "},       {"\"7\"", "     7.00 "},
      // Judged as the cell holds it, so that saving and loading again changes nothing.
      {"\"  5\"", "     5.00 "},
  };
  for (const Case& c : cases) {
    Worksheet sheet = FixedSheet();
    ReadWorksheetBytes(sheet, SheetFile({Line({"TOTALS"}), Line({"Rent", c.field})}));
    EXPECT_EQ(sheet.Cell(kYtdCol, 5), c.cell) << "field [" << c.field << "]";
  }
}

// As many rows as the grid holds: 101 categories are read, the sentinel's row stays free,
// and nothing beyond the grid is touched.
TEST(LoadLimitTest, OneHundredAndOneCategoriesFit) {
  std::vector<std::string> lines = {Line({"TOTALS"})};
  std::string categories;
  for (int k = 1; k <= 101; ++k) {
    lines.push_back(Line({"C" + std::to_string(k), "1.00", "1.00"}));
    categories += "C" + std::to_string(k) + "\r\n";
  }
  Worksheet from_sheet = FixedSheet();
  ASSERT_FALSE(ReadWorksheetBytes(from_sheet, SheetFile(lines)));
  Worksheet from_categories = FixedSheet();
  ASSERT_FALSE(ReadCategoryBytes(from_categories, categories));
  for (Worksheet* sheet : {&from_sheet, &from_categories}) {
    EXPECT_EQ(sheet->LastRow, 105);
    EXPECT_EQ(Label(*sheet, 105), "C101      ");
    for (int col = 0; col <= LastCol; ++col) EXPECT_EQ(sheet->Cell(col, MaxRow), BlankCell);
    PlaceEndRow(*sheet);
    EXPECT_EQ(Label(*sheet, MaxRow), "EndRow    ");
  }
}

// Random bytes of every kind load within the grid, or are refused leaving it as it was:
// LastRow in range, row 0, column 0 and the last row left blank. Once saved, the sheet reads
// back exactly: saved and loaded again it gives the same grid.
TEST(LoadLimitTest, AnyBytesLoadWithinTheGrid) {
  std::mt19937 random(12345);
  const std::string separators = std::string("\r\n,\" \x1A\t", 7) + std::string(1, '\0');
  for (int round = 0; round < 500; ++round) {
    std::string bytes;
    const int length = static_cast<int>(random() % 4000);
    for (int i = 0; i < length; ++i) {
      bytes += random() % 3 == 0 ? static_cast<char>(random() % 256)
                                 : separators[random() % separators.size()];
    }
    Worksheet sheet = FixedSheet();
    ReadWorksheetBytes(sheet, bytes);
    ASSERT_GE(sheet.LastRow, 4);
    ASSERT_LE(sheet.LastRow, 105);
    // What this system writes it always reads back.
    Worksheet once = FixedSheet();
    ASSERT_FALSE(ReadWorksheetBytes(once, WorksheetFileText(sheet)));
    Worksheet twice = FixedSheet();
    ASSERT_FALSE(ReadWorksheetBytes(twice, WorksheetFileText(once)));
    ASSERT_EQ(twice.LastRow, once.LastRow);
    ASSERT_EQ(std::string(twice.Bytes(), kGridBytes), std::string(once.Bytes(), kGridBytes))
        << "round " << round;
    Worksheet categories = FixedSheet();
    ReadCategoryBytes(categories, bytes);
    ASSERT_GE(categories.LastRow, 4);
    ASSERT_LE(categories.LastRow, 105);
    for (const Worksheet* s : {&sheet, &categories}) {
      for (int col = 0; col <= LastCol; ++col) {
        ASSERT_EQ(s->Cell(col, 0), BlankCell);
        ASSERT_EQ(s->Cell(col, MaxRow), BlankCell);
      }
      for (int row = 0; row <= MaxRow; ++row) ASSERT_EQ(s->Cell(0, row), BlankCell);
    }
  }
}

class SaveLoadTest : public ::testing::Test {
 protected:
  test::TempDir temp_;
  std::string dir_ = temp_.path();
};

// Labels with commas, a leading quote, a blank label, leading blanks and full-width
// amounts: saved and loaded again, every cell of rows 4 to LastRow comes back (a label's
// leading blanks aside), and so do the category labels.
TEST_F(SaveLoadTest, WorksheetAndCategoriesReadBack) {
  Worksheet sheet = FixedSheet();
  sheet.LastRow = 10;
  const char* labels[] = {"Rent, flat", "\"Best\" buy", "", "  Fuel", "Food+", "a,b\"c"};
  for (int row = 5; row <= 10; ++row) {
    sheet.PutLeft(kLabelCol, row, labels[row - 5]);
    sheet.PutRight(kJanuaryCol + row - 5, row, "12.50 ");
  }
  sheet.PutRight(kYtdCol, 4, "999999.99 ");
  sheet.PutRight(LastCol, 7, "-99999.99 ");
  sheet.PutRight(LastCol, 9, "1,5 ");  // a value with a comma reads back as one field too
  PlaceEndRow(sheet);

  DirectoryFiles files(dir_);
  SaveFailures failures;
  ASSERT_TRUE(SaveWorksheet(files, sheet, "Home", failures));
  ASSERT_TRUE(SaveCategories(files, sheet, failures));
  EXPECT_TRUE(failures.empty());

  Worksheet loaded = FixedSheet();
  Screen screen;
  ScriptedConsole console(screen);
  Toolkit tk(Platform{screen, console, files});
  LoadWorksheet(tk, loaded, "home.TXT");
  ASSERT_EQ(loaded.LastRow, 10);
  Worksheet expected = sheet;
  expected.PutLeft(kLabelCol, 8, "Fuel");
  for (int row = kTotalsRow; row <= 10; ++row)
    for (int col = 0; col <= LastCol; ++col)
      EXPECT_EQ(loaded.Cell(col, row), expected.Cell(col, row)) << "cell " << col << "," << row;

  Worksheet from_categories = FixedSheet();
  LoadCategories(tk, from_categories);
  // Every category row comes back in order, the one with a blank label included.
  ASSERT_EQ(from_categories.LastRow, 10);
  const char* category_labels[] = {"Rent, flat", "\"Best\" buy", "          ", "Fuel      ",
                                   "Food+     ", "a,b\"c     "};
  for (int row = 5; row <= 10; ++row)
    EXPECT_EQ(Label(from_categories, row), category_labels[row - 5]) << "row " << row;
}

// Each fixed name present in several spellings: start-up reads one of them, and the quick
// save and the exit save under the default name (or the category save) write that very one,
// adding no spelling; with none present the quick save makes "sprdsh.txt".
TEST_F(SaveLoadTest, EachFixedNameIsOneFileInEverySpelling) {
  struct Case {
    bool categories;
    std::vector<std::string> present;  // file k holds the label "File k"
    std::string chosen;                // the one read and written
  };
  const Case cases[] = {
      {false, {"SprdSH.txt", "sprdsh.txt"}, "SprdSH.txt"},
      {false, {"sprdsh.txt"}, "sprdsh.txt"},
      {false, {"sprdsh.TXT", "SPRDSH.TXT"}, "SPRDSH.TXT"},
      {false, {}, "sprdsh.txt"},
      {true, {"budget.CAT", "budget.cat"}, "budget.cat"},
      {true, {"budget.CAT"}, "budget.CAT"},
      {true, {"Budget.Cat", "BUDGET.CAT"}, "BUDGET.CAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directory(dir_);
    std::map<std::string, std::string> before;
    for (std::size_t k = 0; k < c.present.size(); ++k) {
      const std::string label = "File " + std::to_string(k);
      before[c.present[k]] = c.categories ? label + "\r\n"
                                          : SheetFile({Line({"TOTALS"}), Line({label})});
      std::ofstream(dir_ + "/" + c.present[k], std::ios::binary) << before[c.present[k]];
    }
    DirectoryFiles files(dir_);
    Screen screen;
    ScriptedConsole console(screen);
    Toolkit tk(Platform{screen, console, files});
    Worksheet sheet = FixedSheet();
    if (c.categories) {
      LoadCategories(tk, sheet);
    } else {
      ChooseSheet(tk, sheet, "");
    }
    const auto read = std::find(c.present.begin(), c.present.end(), c.chosen);
    if (read != c.present.end()) {
      EXPECT_EQ(Label(sheet, 5), "File " + std::to_string(read - c.present.begin()) + "    ");
    }

    sheet.PutLeft(kLabelCol, 5, "Changed");
    SaveFailures failures;
    if (c.categories) {
      EXPECT_TRUE(SaveCategories(files, sheet, failures));
    } else {
      EditorSession ed(sheet, tk);
      QuickSave(ed);
      EXPECT_TRUE(SaveWorksheet(files, sheet, std::string(kDefaultSheetName), failures));
    }
    std::map<std::string, std::string> after;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      std::ifstream in(entry.path(), std::ios::binary);
      after[entry.path().filename().string()].assign(std::istreambuf_iterator<char>(in), {});
    }
    std::map<std::string, std::string> expected = before;
    expected[c.chosen] = c.categories ? CategoryFileText(sheet) : WorksheetFileText(sheet);
    EXPECT_EQ(after, expected);
  }
}

TEST(SaveTest, FailuresAreReportedAndLaterFilesStillWritten) {
  MemoryFiles files;
  files.failing = {"budget.cat"};
  Worksheet sheet = FixedSheet();
  SaveFailures failures;
  EXPECT_FALSE(SaveCategories(files, sheet, failures));
  EXPECT_TRUE(SaveWorksheet(files, sheet, "Home", failures));
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].file, "budget.cat");
  EXPECT_EQ(failures[0].error, "Permission denied");
  EXPECT_TRUE(files.Get("Home.txt").has_value());
}

}  // namespace
}  // namespace fundlark
