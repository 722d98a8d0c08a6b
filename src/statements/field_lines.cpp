// Lines of quoted fields, both ways, through SheetReader and FileField.
#include "statements/field_lines.h"

#include "worksheet/sheet_text.h"

namespace fundlark {

// Reads bytes into numbered lines of fields and writes fields back as one comma-separated line,
// leaving the quoting to the worksheet's reader and writer.
std::vector<FieldLine> ReadFieldLines(std::string_view bytes) {
  std::vector<FieldLine> lines;
  SheetReader reader(bytes);
  int line = 1;
  while (!reader.AtEnd()) {
    FieldLine current{line, {}};
    do {
      current.fields.push_back(reader.ReadItem());
    } while (!reader.LineEnded());
    ++line;
    // A lone field of spaces is dropped after its number is spent, so the lines that follow keep
    // their numbers.
    const bool blank = current.fields.size() == 1 && current.fields[0].find_first_not_of(' ') == std::string::npos;
    if (!blank) lines.push_back(std::move(current));
  }
  return lines;
}

std::string FieldLineText(const std::vector<std::string>& fields) {
  std::string text;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) text += ',';
    text += FileField(fields[i]);
  }
  return text + "\r\n";
}

}  // namespace fundlark
