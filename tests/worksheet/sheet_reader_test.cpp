// The reading steps on the line ends, end-of-text bytes, quotes and blanks files hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "worksheet/sheet_text.h"

namespace fundlark {
namespace {

// A step ('L' ReadLine, 'I' ReadItem) and the text it must give.
struct Step {
  char op;
  std::string text;
};

struct ReaderCase {
  const char* what;
  // May hold NUL bytes, so a case with them passes its length explicitly; a bare literal would end
  // at the first NUL.
  std::string bytes;
  // May be empty: the case with 1Ah as its first byte must be at its end before anything is read.
  std::vector<Step> steps;
  // False only where the steps leave something unread, such as the "y" of the last case.
  bool at_end_after;
};

// In the case of a quoted "a", a blank, two CRs and "b", the blank and the first CR finish the
// quoted item. The second CR then ends an empty item, and "b" follows.
TEST(SheetReaderTest, StepsOverLineEndsQuotesAndBlanks) {
  const ReaderCase cases[] = {
      {"items cross line ends", "a,b\r\nc", {{'I', "a"}, {'I', "b"}, {'I', "c"}}, true},
      {"CR LF lines", "one\r\ntwo", {{'L', "one"}, {'L', "two"}}, true},
      {"LF alone ends a line", "one\ntwo\n", {{'L', "one"}, {'L', "two"}}, true},
      {"CR alone ends a line", "one\rtwo", {{'L', "one"}, {'L', "two"}}, true},
      {"line at the end is empty", "", {{'L', ""}, {'I', ""}}, true},
      {"1Ah ends the text", "ab\x1A,cd\r\n", {{'I', "ab"}}, true},
      {"1Ah first", "\x1A" "abc", {}, true},
      {"1Ah ends a line", "ab\x1A\r\ncd", {{'L', "ab"}}, true},
      {"1Ah inside quotes is text", "\"ab\x1A" "cd\",e\x1A,f",
       {{'I', "ab\x1A" "cd"}, {'I', "e"}}, true},
      {"1Ah in a quote never closed ends the text", "\"ab\x1A" "cd", {{'I', "ab"}}, true},
      {"doubled quotes inside quotes are one", "\"\"\"Q\"\" x,y\",z",
       {{'I', "\"Q\" x,y"}, {'I', "z"}}, true},
      {"two quotes alone are an empty item", "\"\",a", {{'I', ""}, {'I', "a"}}, true},
      {"quotes inside an unquoted item are text", "a\"b\"\"c,d", {{'I', "a\"b\"\"c"}, {'I', "d"}},
       true},
      {"NUL reads as a blank", std::string("\0\"a\0b\"\0,\0c", 10), {{'I', "a b"}, {'I', "c"}},
       true},
      {"quoted item keeps commas and line ends", "\"a,b\r\nc\" , d",
       {{'I', "a,b\r\nc"}, {'I', "d"}}, true},
      {"leading blanks skipped, inner and trailing kept", "  x y  ,z",
       {{'I', "x y  "}, {'I', "z"}}, true},
      {"tabs are not blanks", "\tx,y", {{'I', "\tx"}, {'I', "y"}}, true},
      {"empty line is one empty item", "\r\nx", {{'I', ""}, {'I', "x"}}, true},
      {"two commas enclose an empty item", "a,,b", {{'I', "a"}, {'I', ""}, {'I', "b"}}, true},
      {"LF alone ends an item", "a\nb", {{'I', "a"}, {'I', "b"}}, true},
      {"CR alone ends an item and is consumed", "a\rb", {{'I', "a"}, {'I', "b"}}, true},
      {"CR alone after a quoted item", "\"a\" \r\rb", {{'I', "a"}, {'I', ""}, {'I', "b"}}, true},
      {"unclosed quote runs to the end", "\"abc", {{'I', "abc"}}, true},
      {"text after a closing quote begins the next item", "\"a\"b,c",
       {{'I', "a"}, {'I', "b"}, {'I', "c"}}, true},
      {"blanks only", "   ", {{'I', ""}}, true},
      {"line then items", "skip me, really\r\nx,y",
       {{'L', "skip me, really"}, {'I', "x"}}, false},
  };
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.what);
    // One reader serves all steps of a case, because each step starts where the previous one
    // stopped, also when a line read is followed by an item read.
    SheetReader reader(c.bytes);
    for (const Step& step : c.steps) {
      EXPECT_EQ(step.op == 'L' ? reader.ReadLine() : reader.ReadItem(), step.text);
    }
    EXPECT_EQ(reader.AtEnd(), c.at_end_after);
  }
}

// Any bytes at all are read item by item to the end: every item taken away consumes at
// least one byte, so a reader loop cannot hang.
TEST(SheetReaderTest, EveryByteStringReachesItsEnd) {
  // The NUL is appended separately, making nine characters, the base of the counting below.
  const std::string alphabet = std::string("a ,\"\r\n\t\x1A", 8) + std::string(1, '\0');
  std::string bytes;
  // Every string of five bytes over the characters the readers give a meaning.
  for (int n = 0; n < 9 * 9 * 9 * 9 * 9; ++n) {
    bytes.clear();
    // The base-9 digits of n, lowest first, pick the characters: 11 is 1 * 9 + 2, which gives a
    // comma, a blank and three times "a". High zero digits become "a", so the length is always
    // five.
    for (int k = n, len = 0; len < 5; ++len, k /= 9) bytes += alphabet[static_cast<std::size_t>(k % 9)];
    SheetReader reader(bytes);
    int items = 0;
    // The limit lets a reader that makes no progress fail the check below instead of looping
    // forever. It allows one read more than there are bytes.
    while (!reader.AtEnd() && items <= static_cast<int>(bytes.size())) {
      reader.ReadItem();
      ++items;
    }
    // Stops at the first stuck string; n alone is enough to rebuild it.
    ASSERT_TRUE(reader.AtEnd()) << "stuck on bytes case " << n;
  }
}

}  // namespace
}  // namespace fundlark
