// The statement readers held to a table of real-looking files: each delimiter, quoting, the
// amount and date forms, split debit and credit columns, a direction column, a header after
// account lines, Windows-1252 text, OFX 1 and 2, QIF; and the files refused with a reason.
#include "statements/statement_reader.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "statements/ofx_reader.h"
#include "support/temp_dir.h"

namespace fundlark {
namespace {

// The id comes last with a default so that rows from formats without ids can be written with three
// values.
struct Expected {
  CivilDate date;
  std::int64_t cents;
  std::string description;
  std::string id = "";
};

// The last two members default to a file with no unreadable rows and a settled day and month
// order, so a case names them only when it differs.
struct FileCase {
  const char* name;
  std::string bytes;
  std::vector<Expected> rows;
  std::size_t unreadable = 0;
  bool unsettled = false;
};

// OFX 1 is SGML, where a value such as TRNAMT has no closing tag. The second date carries a time
// and a zone and must still give 31 March. Other tests edit copies of this text by searching for
// ACME PAYROLL and the opening OFX tag, so both must stay in it. It must also stay above kFiles,
// which copies it during initialisation.
const std::string kOfx1 =
    "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
    "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
    "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS>"
    "<DTSERVER>20260401120000<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1>"
    "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>"
    "<STMTRS><CURDEF>EUR<BANKACCTFROM><BANKID>123<ACCTID>456<ACCTTYPE>CHECKING</BANKACCTFROM>"
    "<BANKTRANLIST><DTSTART>20260301<DTEND>20260331\r\n"
    "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20260315<TRNAMT>-42.10<FITID>A1<NAME>GROCER 1234"
    "<MEMO>card 5555</STMTTRN>\r\n"
    "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20260331120000.000[-5:EST]<TRNAMT>2500.00<FITID>A2"
    "<NAME>ACME PAYROLL</STMTTRN>\r\n"
    "</BANKTRANLIST><LEDGERBAL><BALAMT>100<DTASOF>20260331</LEDGERBAL></STMTRS></STMTTRNRS>"
    "</BANKMSGSRSV1></OFX>\r\n";

// OFX 2 is XML, with each element closed. The declarations test looks up STREAMING CO and the
// opening OFX tag here; if either were gone, find would return npos and the edit would throw.
const std::string kOfx2 =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
    "<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" "
    "NEWFILEUID=\"NONE\"?>\n"
    "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS>"
    "<DTSERVER>20260401</DTSERVER><LANGUAGE>ENG</LANGUAGE></SONRS></SIGNONMSGSRSV1>\n"
    "<CREDITCARDMSGSRSV1><CCSTMTTRNRS><TRNUID>1</TRNUID><STATUS><CODE>0</CODE>"
    "<SEVERITY>INFO</SEVERITY></STATUS><CCSTMTRS><CURDEF>USD</CURDEF><CCACCTFROM>"
    "<ACCTID>4111</ACCTID></CCACCTFROM><BANKTRANLIST><DTSTART>20260201</DTSTART>"
    "<DTEND>20260228</DTEND>\n"
    "<STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>20260203</DTPOSTED><TRNAMT>-9.99</TRNAMT>"
    "<FITID>X-77</FITID><NAME>STREAMING CO</NAME></STMTTRN>\n"
    "<STMTTRN><TRNTYPE>CREDIT</TRNTYPE><DTPOSTED>20260210</DTPOSTED><TRNAMT>15.00</TRNAMT>"
    "<FITID>X-78</FITID><NAME>REFUND SHOP</NAME><MEMO>order 88</MEMO></STMTTRN>\n"
    "</BANKTRANLIST><LEDGERBAL><BALAMT>-5</BALAMT><DTASOF>20260228</DTASOF></LEDGERBAL>"
    "</CCSTMTRS></CCSTMTTRNRS></CREDITCARDMSGSRSV1></OFX>\n";

// Amounts are signed cents whatever form the file uses: 4.25 in a debit column gives -425, (5.00)
// gives -500, 12.50- gives -1250, and 23,45 marked Af gives -2345. The last transaction of the
// first QIF case has no T line, so its split amounts -1.00 and -2.50 add up to -350. Where a file
// has several text columns, the description joins them with single spaces, but the category and
// type columns of the card export stay out of it.
const FileCase kFiles[] = {
    {"comma_quoted_signed_amount",
     "Date,Description,Amount,Balance\r\n"
     "2026-03-01,\"GROCER, MAIN ST\",-42.10,957.90\r\n"
     "2026-03-02,\"Say \"\"hi\"\" cafe\",-3.50,954.40\r\n"
     "2026-03-05,ACME PAYROLL,\"2,500.00\",3454.40\r\n",
     {{{2026, 3, 1}, -4210, "GROCER, MAIN ST"},
      {{2026, 3, 2}, -350, "Say \"hi\" cafe"},
      {{2026, 3, 5}, 250000, "ACME PAYROLL"}}},
    {"semicolon_german_after_account_lines",
     "\xEF\xBB\xBFKonto;DE12 3456 7890\n"
     "Zeitraum;01.03.2026 - 31.03.2026\n"
     "\n"
     "Buchungstag;Valuta;Auftraggeber/Empf\xC3\xA4nger;Verwendungszweck;Betrag (EUR)\n"
     "15.03.2026;16.03.2026;B\xC3\xA4" "ckerei Kurz;Filiale 12;-4,80\n"
     "31.03.2026;01.04.2026;Arbeitgeber GmbH;Gehalt M\xC3\xA4rz;1.234,56\n",
     {{{2026, 3, 15}, -480, "B\xC3\xA4" "ckerei Kurz Filiale 12"},
      {{2026, 3, 31}, 123456, "Arbeitgeber GmbH Gehalt M\xC3\xA4rz"}}},
    {"tab_split_debit_credit_month_first",
     "Transaction Date\tPosting Date\tDescription\tDebit\tCredit\n"
     "03/04/2026\t03/05/2026\tCOFFEE HOUSE\t4.25\t\n"
     "03/15/2026\t03/16/2026\tPAYMENT THANK YOU\t\t200.00\n",
     {{{2026, 3, 4}, -425, "COFFEE HOUSE"}, {{2026, 3, 15}, 20000, "PAYMENT THANK YOU"}}},
    {"bar_delimited_direction_column",
     "Datum|Naam / Omschrijving|Af Bij|Bedrag (EUR)\n"
     "20260302|Albert Markt 1021|Af|23,45\n"
     "20260325|Salaris|Bij|2.100,00\n",
     {{{2026, 3, 2}, -2345, "Albert Markt 1021"}, {{2026, 3, 25}, 210000, "Salaris"}}},
    {"french_debit_credit_windows_1252",
     "Date op\xE9ration;Libell\xE9;D\xE9" "bit;Cr\xE9" "dit\r\n"
     "05/03/2026;Caf\xE9 du coin;3,20;\r\n"
     "28/03/2026;Virement re\xE7u;;150,00\r\n",
     {{{2026, 3, 5}, -320, "Caf\xC3\xA9 du coin"}, {{2026, 3, 28}, 15000, "Virement re\xC3\xA7u"}}},
    {"spanish_and_italian_names",
     "Fecha;Concepto;Importe\n15/03/2026;Supermercado;-12,00\n",
     {{{2026, 3, 15}, -1200, "Supermercado"}}},
    {"italian_headers_month_names",
     "Data operazione;Descrizione;Importo\n15-mar-2026;Farmacia;-8,90\n2-apr-2026;Bar;-1,10\n",
     {{{2026, 3, 15}, -890, "Farmacia"}, {{2026, 4, 2}, -110, "Bar"}}},
    {"unsettled_day_month_asks",
     "Date,Payee,Amount\n03/04/2026,Shop,-1.00\n05/06/2026,Shop,-2.00\n",
     {{{2026, 4, 3}, -100, "Shop"}, {{2026, 6, 5}, -200, "Shop"}},
     0,
     true},
    {"no_header_columns_by_content",
     "15/03/2026,\"CORNER SHOP 0042\",-12.30,100.00\n16/03/2026,\"BUS TICKET\",-2.80,97.20\n",
     {{{2026, 3, 15}, -1230, "CORNER SHOP 0042"}, {{2026, 3, 16}, -280, "BUS TICKET"}}},
    {"bad_date_row_listed_not_guessed",
     "Date,Description,Amount\n2026-03-01,Shop,-1.00\n2026-02-30,Broken,-2.00\n"
     "2026-03-03,Bad amount,abc\n2026-03-04,Shop,(5.00)\n",
     {{{2026, 3, 1}, -100, "Shop"}, {{2026, 3, 4}, -500, "Shop"}},
     2},
    {"amount_forms_cr_dr_currency",
     "Date,Details,Amount\n15 Mar 2026,Refund,12.50 CR\n16 Mar 2026,Rent,\"$1,200.00 DR\"\n"
     "17 Mar 2026,Cash,12.50-\n",
     {{{2026, 3, 15}, 1250, "Refund"}, {{2026, 3, 16}, -120000, "Rent"}, {{2026, 3, 17}, -1250, "Cash"}}},
    {"german_savings_bank_many_columns",
     "\"Auftragskonto\";\"Buchungstag\";\"Valutadatum\";\"Buchungstext\";\"Verwendungszweck\";"
     "\"Lastschrift Ursprungsbetrag\";\"Beguenstigter/Zahlungspflichtiger\";\"Betrag\";\"Waehrung\"\n"
     "\"DE1\";\"30.03.26\";\"30.03.26\";\"FOLGELASTSCHRIFT\";\"Miete\";\"\";\"Haus GmbH\";\"-750,00\";\"EUR\"\n",
     {{{2026, 3, 30}, -75000, "FOLGELASTSCHRIFT Miete Haus GmbH"}}},
    {"card_export_with_category_and_type_columns",
     "Transaction Date,Post Date,Description,Category,Type,Amount,Memo\n"
     "03/14/2026,03/16/2026,COFFEE HOUSE #12,Food & Drink,Sale,-4.50,\n"
     "03/20/2026,03/20/2026,AUTOMATIC PAYMENT - THANK,,Payment,120.00,\n",
     {{{2026, 3, 14}, -450, "COFFEE HOUSE #12"}, {{2026, 3, 20}, 12000, "AUTOMATIC PAYMENT - THANK"}}},
    {"italian_credits_and_debits",
     "Data contabile;Data valuta;Descrizione;Accrediti;Addebiti\n"
     "02/03/2026;02/03/2026;Stipendio;1.500,00;\n31/03/2026;31/03/2026;Bolletta luce;;80,10\n",
     {{{2026, 3, 2}, 150000, "Stipendio"}, {{2026, 3, 31}, -8010, "Bolletta luce"}}},
    {"utf16_little_endian_with_mark",
     [] {
       // These two bytes are the UTF-16 little-endian byte order mark.
       std::string bytes = "\xFF\xFE";
       // Characters up to 0xFF have the same number in Latin-1 and Unicode, so a zero high byte
       // after each is enough to make UTF-16. The list form of += is needed because a C string
       // would end at that zero.
       for (const char c : std::string("Date,Payee,Amount\n2026-03-01,Caf\xE9,-1.50\n")) bytes += {c, '\0'};
       return bytes;
     }(),
     {{{2026, 3, 1}, -150, "Caf\xC3\xA9"}}},
    {"ofx1_sgml", kOfx1,
     {{{2026, 3, 15}, -4210, "GROCER 1234 card 5555", "A1"},
      {{2026, 3, 31}, 250000, "ACME PAYROLL", "A2"}}},
    {"ofx1_name_in_windows_1252",
     [] {
       std::string bytes = kOfx1;
       // The 12 is the length of ACME PAYROLL. \xC9 is a Windows-1252 letter, as the file's
       // CHARSET line says, and must come out as \xC3\x89; the two spaces after it must become
       // one.
       bytes.replace(bytes.find("ACME PAYROLL"), 12, "CAF\xC9  BAR");
       return bytes;
     }(),
     {{{2026, 3, 15}, -4210, "GROCER 1234 card 5555", "A1"},
      {{2026, 3, 31}, 250000, "CAF\xC3\x89 BAR", "A2"}}},
    {"ofx2_xml_credit_card", kOfx2,
     {{{2026, 2, 3}, -999, "STREAMING CO", "X-77"},
      {{2026, 2, 10}, 1500, "REFUND SHOP order 88", "X-78"}}},
    {"qif_bank_with_split",
     "!Type:Bank\nD03/15/2026\nT-1,234.56\nPLANDLORD\nMMarch rent\nN1001\n^\n"
     "D3/20'26\nU-20.00\nPHARDWARE\nSHome\n$-15.00\nSGarden\n$-5.00\n^\n"
     "D03/21/2026\nPSPLIT ONLY\nSA\n$-1.00\nSB\n$-2.50\n^\n",
     {{{2026, 3, 15}, -123456, "LANDLORD March rent"},
      {{2026, 3, 20}, -2000, "HARDWARE"},
      {{2026, 3, 21}, -350, "SPLIT ONLY"}}},
    {"qif_skips_account_block_and_investments",
     "!Account\nNChecking\nTBank\n^\n!Type:Bank\nD15.03.2026\nT-3.00\nPKIOSK\n^\n"
     "!Type:Invst\nD16.03.2026\nNBuy\nT100.00\n^\n",
     {{{2026, 3, 15}, -300, "KIOSK"}}},
};

class StatementFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(StatementFileTest, ReadsRowsAsTheBankMeantThem) {
  const FileCase& c = GetParam();
  const StatementRead read = ReadStatementBytes(c.bytes);
  ASSERT_TRUE(read.ok) << read.error;
  const Statement& s = read.statement;
  // This has to be an ASSERT: the loop below indexes the rows read by the expected count, and
  // would run past the end if fewer came back.
  ASSERT_EQ(s.rows.size(), c.rows.size());
  for (std::size_t i = 0; i < c.rows.size(); ++i) {
    EXPECT_EQ(s.rows[i].date, c.rows[i].date) << i;
    EXPECT_EQ(s.rows[i].cents, c.rows[i].cents) << i;
    EXPECT_EQ(s.rows[i].description, c.rows[i].description) << i;
    EXPECT_EQ(s.rows[i].id, c.rows[i].id) << i;
  }
  // A row that cannot be read is listed and the rest of the file still counts: 30 February and the
  // amount abc give two unreadable rows beside two good ones.
  EXPECT_EQ(s.unreadable.size(), c.unreadable);
  // One date with a number above 12 settles the order for the whole file: 28/03/2026 makes
  // 05/03/2026 the 5th of March, and 03/15/2026 makes 03/04/2026 the 4th. With only 03/04 and
  // 05/06 both orders fit, so the dates are read day first and the flag is set.
  EXPECT_EQ(s.day_month_unsettled, c.unsettled);
}

INSTANTIATE_TEST_SUITE_P(Files, StatementFileTest, ::testing::ValuesIn(kFiles), test::CaseName());

TEST(StatementReaderTest, SwapReadsOpenDatesMonthFirst) {
  // The first date fits both orders and is read as 3 April. The second starts with the year, so it
  // is never in question and the swap must leave it alone.
  StatementRead read = ReadStatementBytes("Date,Payee,Amount\n03/04/2026,Shop,-1.00\n2026-05-06,Shop,-2.00\n");
  ASSERT_TRUE(read.ok);
  ASSERT_TRUE(read.statement.day_month_unsettled);
  SwapDayAndMonth(read.statement);
  EXPECT_EQ(read.statement.rows[0].date, (CivilDate{2026, 3, 4}));
  EXPECT_EQ(read.statement.rows[1].date, (CivilDate{2026, 5, 6}));  // ISO dates stay
  EXPECT_FALSE(read.statement.day_month_unsettled);
}

TEST(StatementReaderTest, FilesThatAreNoStatementGiveTheReason) {
  // The ELF case passes its length, 10, because a std::string made from the bare literal would
  // stop at the first zero byte. HTML gets no reason of its own: it is treated as delimited text
  // and fails for want of a date column. The last case is well-formed OFX that holds only a stock
  // purchase, which gives a fuller reason than the QIF investment file.
  const std::pair<std::string, const char*> cases[] = {
      {"", "is empty"},
      {" \r\n\t\n", "is empty"},
      {std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10), "is not a text file"},
      {"Category,YTD,January\nFood,1.00,2.00\n", "has no date column"},
      {"<html><body><p>Hello</p></body></html>\n", "has no date column"},
      {"Date,Description\n2026-03-01,Shop\n", "has no amount column"},
      {"!Type:Invst\nD03/15/2026\nNBuy\nT100.00\n^\n", "holds no bank transactions"},
      {"OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX><garbage", "cannot be read as OFX"},
      {"OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
       "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
       "<OFX><INVSTMTMSGSRSV1><INVSTMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>"
       "<INVSTMTRS><DTASOF>20260331<CURDEF>USD<INVACCTFROM><BROKERID>b.com<ACCTID>9</INVACCTFROM>"
       "<INVTRANLIST><DTSTART>20260301<DTEND>20260331<BUYSTOCK><INVBUY><INVTRAN><FITID>B1"
       "<DTTRADE>20260310</INVTRAN><SECID><UNIQUEID>123456789<UNIQUEIDTYPE>CUSIP</SECID><UNITS>10"
       "<UNITPRICE>5<TOTAL>-50<SUBACCTSEC>CASH<SUBACCTFUND>CASH</INVBUY><BUYTYPE>BUY</BUYSTOCK>"
       "</INVTRANLIST></INVSTMTRS></INVSTMTTRNRS></INVSTMTMSGSRSV1></OFX>\r\n",
       "holds no bank transactions (an investment statement)"},
  };
  for (const auto& [bytes, error] : cases) {
    const StatementRead read = ReadStatementBytes(bytes);
    EXPECT_FALSE(read.ok) << error;
    EXPECT_EQ(read.error, error);
  }
}

TEST(StatementReaderTest, OfxReaderLeavesNoTemporaryFile) {
  test::TempDir dir;
  const char* old = getenv("TMPDIR");
  // Copied into a string because the pointer from getenv may no longer be valid after setenv.
  const std::string saved = old != nullptr ? old : "";
  // Pointing TMPDIR at a fresh directory means that whatever is left there came from the two reads
  // below.
  setenv("TMPDIR", dir.path().c_str(), 1);
  const StatementRead good = ReadStatementBytes(kOfx1);
  // The failing read matters as much as the good one, since an early return is where cleanup is
  // easily missed.
  const StatementRead bad = ReadStatementBytes("OFXHEADER:100\n\n<OFX><STMTTRN>");
  // The environment belongs to the whole process, so it is put back before the checks. A variable
  // that was unset is removed again, as an empty TMPDIR is not the same as none.
  if (old != nullptr) setenv("TMPDIR", saved.c_str(), 1); else unsetenv("TMPDIR");
  EXPECT_TRUE(good.ok);
  EXPECT_FALSE(bad.ok);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// A listening socket on the loopback address that counts the connections made to it, each
// closed at once, so that a reader fetching from it fails instead of waiting for an answer.
class Listener {
 public:
  Listener() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the address is still zero, so bind lets the system pick a free one and
    // getsockname reads back which it was.
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd_, 4) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      // This records a failure but does not leave the constructor, so the thread is still started
      // and the destructor can join it.
      ADD_FAILURE() << "no loopback listener";
    }
    port_ = ntohs(address.sin_port);
    // Started last, because the thread uses fd_ as soon as it runs.
    thread_ = std::thread([this] {
      for (;;) {
        const int client = accept(fd_, nullptr, nullptr);
        if (client < 0) return;  // the socket was shut down
        // Counted before the close, so a client that sees its connection end finds it already in
        // the count.
        ++connections_;
        close(client);
      }
    });
  }
  // The order matters: shutdown makes the blocked accept return an error, which ends the thread;
  // join waits for that; only then is the descriptor closed, so its number cannot be reused while
  // the thread still holds it.
  ~Listener() {
    shutdown(fd_, SHUT_RDWR);
    thread_.join();
    close(fd_);
  }
  int port() const { return port_; }
  int connections() const { return connections_; }

 private:
  int fd_ = -1;
  int port_ = 0;
  // Atomic because the accepting thread raises it while the test's thread reads it.
  std::atomic<int> connections_{0};
  std::thread thread_;
};

// An OFX file may name a DTD or entities by URL or by path: the statement is read without
// fetching or reading any of them.
TEST(StatementReaderTest, OfxDeclarationsFetchNothingAndReadNoFile) {
  Listener listener;
  test::TempDir dir;
  // The file's content is a marker: if a reader expanded the entity that names this path, the word
  // would turn up in a description.
  std::FILE* secret = std::fopen(dir.File("secret").c_str(), "w");
  ASSERT_NE(secret, nullptr);
  std::fputs("SECRET", secret);
  std::fclose(secret);
  const std::string url = "http://127.0.0.1:" + std::to_string(listener.port());
  // Three outside references in one block: the DTD by URL, one entity by URL and one by file path.
  // The square brackets enclose the entity declarations, so the first closing angle bracket does
  // not end the DOCTYPE.
  const std::string declarations = "<!DOCTYPE OFX SYSTEM \"" + url + "/ofx.dtd\" [\n<!ENTITY leak SYSTEM \"" + url +
                                   "/leak\">\n<!ENTITY file SYSTEM \"" + dir.File("secret") + "\">\n]>\n<!-- a comment -->\n";
  std::string xml = kOfx2;
  xml.insert(xml.find("<OFX>"), declarations);
  // Only the XML copy refers to the entity, inside a payee name, where its expansion would show.
  // The SGML copy carries the declarations alone.
  xml.replace(xml.find("STREAMING CO"), 12, "STREAMING &file; CO");
  std::string sgml = kOfx1;
  sgml.insert(sgml.find("<OFX>"), declarations);
  for (const std::string& bytes : {xml, sgml}) {
    const StatementRead read = ReadStatementBytes(bytes);
    for (const StatementRow& row : read.statement.rows) {
      EXPECT_EQ(row.description.find("SECRET"), std::string::npos) << row.description;
    }
    // The count runs on across both files, so it must still be zero after the second.
    EXPECT_EQ(listener.connections(), 0);
  }
  // The ]> inside quotes must not end the DOCTYPE; the one just before b does. The comment and the
  // short declaration go too, which leaves a, b, d and f.
  EXPECT_EQ(WithoutDeclarations("a<!DOCTYPE x [ <!ENTITY y \"]>\"> ]>b<!-- c -->d<!e>f"), "abdf");
}

TEST(StatementReaderTest, OverAHundredThousandRowsRefused) {
  const std::string line = "2026-03-01,Shop,-1.00\n";
  std::string at_limit = "Date,Description,Amount\n";
  // The header line is not a row, so this text holds exactly the permitted number. The rows are
  // all identical and must all be kept, since equal payments on one day can be real.
  for (std::size_t i = 0; i < kMaxStatementRows; ++i) at_limit += line;
  const StatementRead fits = ReadStatementBytes(at_limit);
  ASSERT_TRUE(fits.ok) << fits.error;
  EXPECT_EQ(fits.statement.rows.size(), kMaxStatementRows);
  // One more row refuses the whole file instead of cutting it short.
  const StatementRead over = ReadStatementBytes(at_limit + line);
  EXPECT_FALSE(over.ok);
  EXPECT_EQ(over.error, "has over 100,000 rows");
}

}  // namespace
}  // namespace fundlark
