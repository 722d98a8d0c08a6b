// Choosing the reader for a statement file.
#include "statements/statement_reader.h"

#include <string>

#include "statements/delimited_reader.h"
#include "statements/ofx_reader.h"
#include "statements/qif_reader.h"
#include "statements/statement_text.h"
#include "statements/text_encoding.h"

namespace fundlark {

StatementRead ReadStatementBytes(std::string_view bytes) {
  if (bytes.size() > kMaxStatementBytes) return ReadFailure("is over 64 MB, too large for a statement");
  // UTF-16 text is read as the same text in UTF-8.
  if (const std::optional<std::string> utf8 = Utf16WithMarkToUtf8(bytes)) return ReadStatementBytes(*utf8);
  if (TrimStatementBlanks(bytes).empty()) return ReadFailure("is empty");
  if (LooksBinary(bytes)) return ReadFailure("is not a text file");
  const std::string text = StatementText(bytes);
  if (LooksLikeOfx(text)) return ReadOfxStatement(bytes);
  if (LooksLikeQif(text)) return ReadQifStatement(text);
  return ReadDelimitedStatement(text);
}

}  // namespace fundlark
