// Message tables, message files and the status mapping.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "VxMessages.h"

namespace {

// Each test starts and ends with ResetMessageTables, because the message tables are shared by
// every test and a file loaded in one test would otherwise change the texts seen by the next; the
// temporary directory holds the files that write creates.
class MessagesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetMessageTables();
    ASSERT_TRUE(dir.isValid());
  }
  void TearDown() override { ResetMessageTables(); }

  // Writes the bytes exactly as given, with no line-end conversion, so CR, LF and control bytes
  // reach LoadMessageFile unchanged; an open failure is only recorded, so the path is still
  // returned and the later load then reports the missing file.
  QString write(const QString &name, const QByteArray &content) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    return path;
  }

  QTemporaryDir dir;
};

// One expected mapping: the status passed to MapStatus and the Code and Text it must return.
struct MapRow {
  int status;
  int32_t code;
  const char *text;
};

TEST_F(MessagesTest, MapStatusFollowsTheRangesInOrder) {
  // The rows probe both ends of each range. Status 0, 1400 and -1401 give Ok; 1401..1414 give code
  // 1100 minus status (1414 gives -314); -1402..-1418 give status plus 1201 (-1418 gives -217);
  // 1..19 give -100 minus status; -1..-23 give status minus 400 (-5 gives -405); anything else,
  // such as 1415, -24 or 100000, gives -528 with the library's unknown-code text.
  const MapRow rows[] = {
      {0, 0, "(VxSNMP++) Ok!"},
      {-1401, 0, "(VxSNMP++) Ok!"},
      {1400, 0, "(VxSNMP++) Ok!"},
      {1401, -301, "(SNMPv3USM) error!"},
      {1414, -314, "(SNMPv3USM) Address error!"},
      {1415, -528, "(VxSNMP++) Unknown error code!"},
      {-1402, -201, "(SNMPv3) Unsupported Security Model!"},
      {-1418, -217, "(SNMPv3) Report sent!"},
      {-1419, -528, "(VxSNMP++) Unknown error code!"},
      {1, -101, "(SNMP) Response PDU Too Big!"},
      {2, -102, "(SNMP) Variable does not exist!"},
      {19, -119, "(SNMP) Cannot download the overdue firmware!"},
      {20, -528, "(VxSNMP++) Unknown error code!"},
      {-1, -401, "(SNMPClass) Operation failed!"},
      {-5, -405, "(SNMPClass) SNMP request timed out!"},
      {-9, -409, "(SNMPClass)Unknown error code!"},
      {-20, -420, "(SNMP Class) Transport is not supported!"},
      {-23, -423, "(SNMPClass) Blocked Mode Shutdown!"},
      {-24, -528, "(VxSNMP++) Unknown error code!"},
      {-1400, -528, "(VxSNMP++) Unknown error code!"},
      {100000, -528, "(VxSNMP++) Unknown error code!"},
  };
  for (const MapRow &r : rows) {
    const VxStatus s = MapStatus(r.status);
    EXPECT_EQ(s.Code, r.code) << "status " << r.status;
    EXPECT_EQ(s.Text, QString::fromLatin1(r.text)) << "status " << r.status;
  }
}

TEST_F(MessagesTest, BuiltInTablesHaveTheirSizes) {
  // Each size matches its range: Snmp holds statuses 1..19, SnmpV3 -1402..-1418, Usm 1401..1414,
  // SnmpClass -1..-23, Library codes 0 and -501..-532, and Common 0..-18.
  const std::pair<VxMessageTable, int> sizes[] = {
      {VxMessageTable::Snmp, 19},      {VxMessageTable::SnmpV3, 17},  {VxMessageTable::Usm, 14},
      {VxMessageTable::SnmpClass, 23}, {VxMessageTable::Library, 33}, {VxMessageTable::StatusTemplates, 2},
      {VxMessageTable::Common, 19},
  };
  for (const auto &[t, n] : sizes) EXPECT_EQ(MessageTable(t).size(), n);
}

// Library code 0 is position 0 and -501 is position 1. A code past the table, such as -533, falls
// back to the -528 text. Placeholders such as [COUNT] or [FILENAME] come back unfilled.
TEST_F(MessagesTest, LibraryCommonAndTemplateTexts) {
  EXPECT_EQ(LibraryText(0), "(VxSNMP++) Ok!");
  EXPECT_EQ(LibraryText(-509), "(VxSNMP++) Invalid IP Address or DNS name!");
  EXPECT_EQ(LibraryText(-528), "(VxSNMP++) Unknown error code!");
  EXPECT_EQ(LibraryText(-529), "(VxSNMP++) The device's table did not end after [COUNT] rows!");
  EXPECT_EQ(LibraryText(-533), "(VxSNMP++) Unknown error code!");
  EXPECT_EQ(CommonText(0), "(VxCommon) Ok!");
  EXPECT_EQ(CommonText(-2), "(VxCommon) Bad format specifier of edit's constraint!");
  EXPECT_EQ(CommonText(-11),
            "(VxCommon) Please enter a delimited number string with delimiter '[DELIMITER]'.\n"
            "Here,each number is between [MIN] and [MAX]!");
  EXPECT_EQ(CommonText(-18), "(VxCommon) Fail to read option data from file([FILENAME])!");
  EXPECT_EQ(StatusTemplate(0), "Get: [ERROR] Request:[VARLIST]. Receive at [TIME].");
  EXPECT_EQ(StatusTemplate(1), "Set: [ERROR] Request:[VARLIST]. Receive at [TIME].");
}

// The raised exception carries the code as HelpContext and the table text as both Message and
// what(). Catching it as std::exception shows it derives from that type, and FAIL is reached only
// if nothing is thrown.
TEST_F(MessagesTest, RaisedErrorsCarryCodeAndText) {
  try {
    RaiseLibraryError(-510);
    FAIL();
  } catch (const VxException &e) {
    EXPECT_EQ(e.HelpContext, -510);
    EXPECT_EQ(e.Message, "(VxSNMP++) Can't send get-next command for a SNMP variable list with single value!");
    EXPECT_STREQ(e.what(), "(VxSNMP++) Can't send get-next command for a SNMP variable list with single value!");
  }
  try {
    RaiseCommonError(-2);
    FAIL();
  } catch (const std::exception &e) {
    EXPECT_STREQ(e.what(), "(VxCommon) Bad format specifier of edit's constraint!");
  }
}

// Lines end in CRLF, with a blank line after every third text and a line of spaces, a tab and byte
// 0x01 after every fifth. Neither kind of line takes a position, so all 19 positions still get
// "text i" with the CR stripped.
TEST_F(MessagesTest, FileWithBlankLinesReplacesAllPositions) {
  QByteArray content;
  for (int i = 1; i <= 19; ++i) {
    content += "text " + QByteArray::number(i) + "\r\n";
    if (i % 3 == 0) content += "\r\n";          // blank lines take no position
    if (i % 5 == 0) content += "  \t \x01 \n";  // nor do lines of blanks and control characters
  }
  ASSERT_TRUE(LoadMessageFile(VxMessageTable::Snmp, write("snmp.err", content)));
  ASSERT_EQ(MessageTable(VxMessageTable::Snmp).size(), 19);
  for (int i = 1; i <= 19; ++i) EXPECT_EQ(MapStatus(i).Text, QStringLiteral("text %1").arg(i));
}

// Only the line end is removed: leading and trailing blanks stay, byte 0xE9 is read as Latin-1,
// and a last line without a newline still fills position 2 (status 1402).
TEST_F(MessagesTest, SurroundingBlanksAreKeptAndBytesAreLatin1) {
  ASSERT_TRUE(LoadMessageFile(VxMessageTable::Usm, write("snmpusm.err", "   caf\xe9 error!  \nlast")));
  EXPECT_EQ(MapStatus(1401).Text, QString::fromUtf8("   café error!  "));
  EXPECT_EQ(MapStatus(1402).Text, "last");
}

// A file shorter than its table replaces only the leading positions; the rest, including the -528
// fallback text, keep their built-in texts.
TEST_F(MessagesTest, ShortFileFallsBackToBuiltInTexts) {
  ASSERT_TRUE(LoadMessageFile(VxMessageTable::Library, write("vxsnmp.err", "ok\nfirst\n")));
  EXPECT_EQ(LibraryText(0), "ok");
  EXPECT_EQ(LibraryText(-501), "first");
  EXPECT_EQ(LibraryText(-502), "(VxSNMP++) Bad format at line([LINENO])in SNMP variables file([FILENAME])!");
  EXPECT_EQ(MapStatus(9999).Text, "(VxSNMP++) Unknown error code!");
}

// A missing, empty or blank-only file returns false and leaves the table from the last successful
// load in place.
TEST_F(MessagesTest, MissingOrBlankFileLeavesTable) {
  ASSERT_TRUE(LoadMessageFile(VxMessageTable::Common, write("first.err", "zero\none\n")));
  EXPECT_FALSE(LoadMessageFile(VxMessageTable::Common, dir.filePath("missing.err")));
  EXPECT_FALSE(LoadMessageFile(VxMessageTable::Common, write("blank.err", "\n  \r\n\t\n")));
  EXPECT_FALSE(LoadMessageFile(VxMessageTable::Common, write("empty.err", "")));
  EXPECT_EQ(CommonText(0), "zero");
  EXPECT_EQ(CommonText(-1), "one");
}

// Each successful load replaces the table again, so the file loaded last decides the text.
TEST_F(MessagesTest, SecondFileWins) {
  ASSERT_TRUE(LoadMessageFile(VxMessageTable::Library, write("a.err", "from program dir\n")));
  ASSERT_TRUE(LoadMessageFile(VxMessageTable::Library, write("b.err", "from help dir\n")));
  EXPECT_EQ(LibraryText(0), "from help dir");
}

// A line of 2056 bytes is cut into 1023, 1023 and 10 bytes, each taking its own position (statuses
// -1, -2 and -3), so the next line lands at -4.
TEST_F(MessagesTest, LongLinesAreTakenInPiecesOf1023) {
  const QByteArray longLine(1023 * 2 + 10, 'x');
  ASSERT_TRUE(LoadMessageFile(VxMessageTable::SnmpClass, write("snmpclass.err", longLine + "\nnext\n")));
  EXPECT_EQ(MapStatus(-1).Text, QString(1023, 'x'));
  EXPECT_EQ(MapStatus(-2).Text, QString(1023, 'x'));
  EXPECT_EQ(MapStatus(-3).Text, QString(10, 'x'));
  EXPECT_EQ(MapStatus(-4).Text, "next");
}

// Loaded text is kept as plain text and never used as a format string, so % sequences come back
// unchanged.
TEST_F(MessagesTest, PercentSignsAreText) {
  ASSERT_TRUE(LoadMessageFile(VxMessageTable::Snmp, write("snmp.err", "%s%n%x bad\n")));
  EXPECT_EQ(MapStatus(1).Text, "%s%n%x bad");
}

// ResetMessageTables discards loaded files and brings back the built-in texts.
TEST_F(MessagesTest, ResetRestoresBuiltIns) {
  ASSERT_TRUE(LoadMessageFile(VxMessageTable::StatusTemplates, write("snmp.msg", "G\nS\n")));
  EXPECT_EQ(StatusTemplate(1), "S");
  ResetMessageTables();
  EXPECT_EQ(StatusTemplate(1), "Set: [ERROR] Request:[VARLIST]. Receive at [TIME].");
}

}  // namespace
