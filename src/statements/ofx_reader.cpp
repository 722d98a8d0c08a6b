// The OFX reader: libofx parses, its transaction callback collects the bank rows; investment
// transactions are counted only to say why a file without bank rows gives none.
#include "statements/ofx_reader.h"

#include <fcntl.h>
#include <libofx/libofx.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <string>

#include "statements/statement_text.h"

namespace fundlark {
namespace {

// Strips markup declarations, writes the rest to a temporary file and has libofx call
// OnTransaction for each transaction in it. The callback reaches its Collected through the context
// pointer and files each bank transaction as a row or as unreadable. ReadOfxStatement looks at the
// totals only after libofx has finished, and turns them into a statement or one failure message.
// The callback must be set before the file is processed, and Collected must outlive that call.
struct Collected {
  Statement statement;
  int entries = 0;
  int investment = 0;
  bool too_many = false;
};

// The text ends at the first NUL or at the array's size, so a completely filled array is not read
// past its end.
std::string Bounded(const char* text, std::size_t size) {
  return std::string(text, strnlen(text, size));
}

int OnTransaction(const OfxTransactionData data, void* context) {
  auto& collected = *static_cast<Collected*>(context);
  ++collected.entries;
  if (data.invtransactiontype_valid) {
    ++collected.investment;
    return 0;
  }
  // Unreadable entries count towards the limit as well. Beyond it only the flag is set, and
  // ReadOfxStatement then refuses the whole file instead of giving part of it.
  if (collected.statement.rows.size() + collected.statement.unreadable.size() >= kMaxStatementRows) {
    collected.too_many = true;
    return 0;
  }
  std::string description;
  if (data.name_valid) description = std::string(TrimStatementBlanks(Bounded(data.name, sizeof data.name)));
  if (data.memo_valid) {
    const std::string memo(TrimStatementBlanks(Bounded(data.memo, sizeof data.memo)));
    // A memo already contained in the name is not repeated: ACME with memo ACME stays ACME, with
    // memo Card 12 it becomes ACME Card 12.
    if (!memo.empty() && description.find(memo) == std::string::npos) {
      if (!description.empty()) description += ' ';
      description += memo;
    }
  }
  // libofx hands the names over in the file's own character set.
  description = CleanDescription(description);
  CivilDate date;
  if (data.date_posted_valid) {
    // libofx gives a date without a time as 10:59 UTC of that day, the same day in every zone.
    std::tm parts{};
    const std::time_t posted = data.date_posted;
    if (gmtime_r(&posted, &parts) != nullptr) date = {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
  }
  // NAN stands for a missing amount, so the one isfinite test covers missing, infinite and NaN
  // values. Below 1e13 the cents stay below 1e15, where a double still holds every whole number.
  const double amount = data.amount_valid ? data.amount : NAN;
  const bool amount_ok = std::isfinite(amount) && std::fabs(amount) < 1e13;
  if (!ValidDate(date) || !amount_ok) {
    collected.statement.unreadable.push_back(
        {collected.entries, !ValidDate(date) ? "the date cannot be read" : "the amount cannot be read", description});
    return 0;
  }
  StatementRow row;
  row.date = date;
  // Rounding is needed because 19.99 * 100.0 comes out just under 1999, and cutting it off would
  // lose a cent.
  row.cents = std::llround(amount * 100.0);
  row.description = std::move(description);
  if (data.fi_id_valid) row.id = CleanDescription(Bounded(data.fi_id, sizeof data.fi_id));
  row.line = collected.entries;
  collected.statement.rows.push_back(std::move(row));
  return 0;
}

// libofx's console messages are switched off: the screen is the editor's.
void QuietLibofx() {
  ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = 0;
  ofx_DEBUG4_msg = ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = 0;
  ofx_ERROR_msg = ofx_show_position = 0;
}

// A temporary file holding the bytes, removed when this goes.
class TemporaryCopy {
 public:
  // mkstemp writes the final name over the X characters inside path_. When it fails, path_ is
  // emptied so that the destructor has nothing to remove.
  explicit TemporaryCopy(std::string_view bytes) {
    const char* dir = getenv("TMPDIR");
    path_ = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/fundlark-ofx-XXXXXX";
    const int fd = mkstemp(path_.data());
    if (fd < 0) {
      path_.clear();
      return;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
      // write may take fewer bytes than asked, so the loop goes on from where it stopped. An early
      // break leaves written_ false, and ok() reports it.
      const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    written_ = done == bytes.size();
    close(fd);
  }
  ~TemporaryCopy() {
    if (!path_.empty()) unlink(path_.c_str());
  }
  // Two copies would both remove the same file.
  TemporaryCopy(const TemporaryCopy&) = delete;
  TemporaryCopy& operator=(const TemporaryCopy&) = delete;
  bool ok() const { return !path_.empty() && written_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool written_ = false;
};

}  // namespace

std::string WithoutDeclarations(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] != '<' || i + 1 >= bytes.size() || bytes[i + 1] != '!') {
      out += bytes[i++];
      continue;
    }
    // Comments are handled before other declarations, since an apostrophe in their text would
    // otherwise open a quote. One without an end drops the rest of the bytes.
    if (bytes.substr(i, 4) == "<!--") {
      const std::size_t end = bytes.find("-->", i + 4);
      i = end == std::string_view::npos ? bytes.size() : end + 3;
      continue;
    }
    // A declaration runs to the '>' outside quotes and outside its [ ] internal subset,
    // whose own declarations nest inside it.
    int depth = 0;
    char quote = 0;
    // In <!DOCTYPE OFX [<!ENTITY a "x>y">]><OFX> the first > is inside quotes and the second at
    // depth 1, so the third ends the declaration and <OFX> remains.
    for (i += 2; i < bytes.size(); ++i) {
      const char c = bytes[i];
      if (quote != 0) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '[') {
        ++depth;
      } else if (c == ']' && depth > 0) {
        --depth;
      } else if (c == '>' && depth == 0) {
        ++i;
        break;
      }
    }
  }
  return out;
}

bool LooksLikeOfx(std::string_view text) {
  const std::string head = FoldCase(TrimStatementBlanks(text.substr(0, 4096)));
  if (head.starts_with("ofxheader")) return true;
  return head.starts_with("<?xml") && (head.find("<?ofx") != std::string::npos || head.find("<ofx>") != std::string::npos);
}

StatementRead ReadOfxStatement(std::string_view bytes) {
  TemporaryCopy copy(WithoutDeclarations(bytes));
  if (!copy.ok()) return ReadFailure("cannot be read: no temporary file for it");
  QuietLibofx();
  Collected collected;
  LibofxContextPtr context = libofx_get_new_context();
  ofx_set_transaction_cb(context, OnTransaction, &collected);
  const int status = libofx_proc_file(context, copy.path().c_str(), OFX);
  libofx_free_context(context);
  if (collected.too_many) return ReadFailure("has over 100,000 rows");
  Statement& statement = collected.statement;
  // A file with only unreadable entries still succeeds, so that their reasons can be shown. The
  // status matters only when nothing was collected.
  if (statement.rows.empty() && statement.unreadable.empty()) {
    if (collected.investment > 0) return ReadFailure("holds no bank transactions (an investment statement)");
    return ReadFailure(status != 0 ? "cannot be read as OFX" : "holds no bank transactions");
  }
  StatementRead read;
  read.ok = true;
  read.statement = std::move(statement);
  return read;
}

}  // namespace fundlark
