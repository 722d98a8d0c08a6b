// Statements in OFX 1.x (SGML), OFX 2.x (XML) and QFX, read through libofx: bank and
// credit-card transactions with their date posted, amount, the bank's id, name and memo.
#pragma once

#include <string_view>

#include "statements/statement.h"

namespace fundlark {

// True when the text begins as an OFX file does: an OFXHEADER line, or XML whose first
// element or processing instruction is OFX's.
bool LooksLikeOfx(std::string_view text);

// Reads the bytes of an OFX or QFX file. libofx reads only files, so the bytes go to a
// private temporary file first (in TMPDIR, else /tmp), removed before this returns.
StatementRead ReadOfxStatement(std::string_view bytes);

// The bytes without markup declarations (<!DOCTYPE ...> with its internal subset, <!ENTITY
// ...>, comments): the parser under libofx would fetch a DTD or entity a declaration names by
// URL, or read a local file into a description. A statement needs none: libofx brings its
// own DTDs.
std::string WithoutDeclarations(std::string_view bytes);

}  // namespace fundlark
