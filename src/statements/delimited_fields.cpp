// Splitting delimited text, quote-aware, and choosing its delimiter.
#include "statements/delimited_fields.h"

#include <map>

namespace fundlark {
namespace {

// Cuts text into records in one forward scan, and picks a delimiter by running that same scan for
// each candidate over the head of the text and comparing how many records share a field count. As
// both steps use one splitter, a quoted delimiter or line end weighs the same in the choice as in
// the final split.
constexpr char kDelimiters[] = {',', ';', '\t', '|'};
// The part of the file the delimiter is chosen from.
constexpr std::size_t kSniffBytes = 64 * 1024;
constexpr std::size_t kSniffRecords = 60;

bool AtLineEnd(std::string_view text, std::size_t i) { return text[i] == '\n' || text[i] == '\r'; }

std::size_t SkipLineEnd(std::string_view text, std::size_t i) {
  if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') return i + 2;
  return i + 1;
}

bool Blank(const Record& record) {
  for (const std::string& field : record.fields) {
    if (field.find_first_not_of(" \t") != std::string::npos) return false;
  }
  return true;
}

}  // namespace

Records SplitRecords(std::string_view text, char delimiter, std::size_t max_records) {
  Records out;
  std::size_t i = 0;
  int line = 1;
  while (i < text.size()) {
    Record record;
    record.line = line;
    std::string field;
    bool record_done = false;
    while (!record_done) {
      // A field: quoted (after blanks) or plain, up to the delimiter or the line's end.
      std::size_t start = i;
      while (start < text.size() && (text[start] == ' ' || text[start] == '\t') && text[start] != delimiter) ++start;
      if (start < text.size() && text[start] == '"') {
        i = start + 1;
        while (i < text.size()) {
          if (text[i] == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
              field += '"', i += 2;
              continue;
            }
            ++i;
            break;
          }
          if (text[i] == '\n') ++line;
          field += text[i++];
        }
      }
      // The plain text of the field, or whatever follows a closing quote.
      while (i < text.size() && text[i] != delimiter && !AtLineEnd(text, i)) field += text[i++];
      record.fields.push_back(std::move(field));
      // A moved-from string has no guaranteed content, so it is cleared before the next field.
      field.clear();
      if (i >= text.size()) {
        record_done = true;
      } else if (text[i] == delimiter) {
        // At the end of the text this still starts one more, empty field: "a," gives two fields,
        // not one.
        ++i;
      } else {
        i = SkipLineEnd(text, i);
        ++line;
        record_done = true;
      }
    }
    // A line of bare delimiters such as ;;; is dropped like an empty one, and blank records
    // neither count towards max_records nor set truncated.
    if (Blank(record)) continue;
    if (out.records.size() == max_records) {
      out.truncated = true;
      break;
    }
    out.records.push_back(std::move(record));
  }
  return out;
}

char SniffDelimiter(std::string_view text) {
  std::string_view head = text.substr(0, kSniffBytes);
  if (head.size() < text.size()) {
    // The cut may fall inside a record, whose missing fields would skew the counts, so the head
    // ends at its last newline.
    const std::size_t last_line = head.find_last_of('\n');
    if (last_line != std::string_view::npos) head = head.substr(0, last_line + 1);
  }
  char best = ',';
  std::size_t best_records = 0, best_fields = 0;
  for (const char delimiter : kDelimiters) {
    const Records split = SplitRecords(head, delimiter, kSniffRecords);
    std::map<std::size_t, std::size_t> counts;  // field count -> records with it
    for (const Record& record : split.records) {
      if (record.fields.size() >= 2) ++counts[record.fields.size()];
    }
    for (const auto& [fields, records] : counts) {
      // Ten records of five fields under ';' beat ten of two under ','. On a full tie the earlier
      // entry of kDelimiters stays.
      if (records > best_records || (records == best_records && fields > best_fields)) {
        best = delimiter, best_records = records, best_fields = fields;
      }
    }
  }
  return best;
}

}  // namespace fundlark
