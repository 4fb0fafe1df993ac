// VxIni against file contents that real .cfg files and hand edits produce.
#include "VxIni.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utility>

namespace {

// One table row. name becomes the generated test's name through the lambda passed to
// INSTANTIATE_TEST_SUITE_P.
struct IniCase {
  const char *name;
  QByteArray content;
  QString section;
  QString key;
  QString expected;  // with the default "DEF"
};

class VxIniTable : public ::testing::TestWithParam<IniCase> {};

// The content is written as raw bytes, so the byte-order mark, CR LF endings and UTF-8 reach VxIni
// unchanged. Each case then reads one key with the default "DEF".
TEST_P(VxIniTable, ReadsAsSpecified) {
  const IniCase &c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("dev.cfg");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(c.content);
  f.close();
  VxIni ini(path);
  EXPECT_EQ(ini.ReadString(c.section, c.key, "DEF"), c.expected);
}

const QString PI = "Program Information";
// 5000 characters, longer than the 4095 that a value is cut to.
const QByteArray kLong = QByteArray(5000, 'x');

// Section and key names match without regard to case or surrounding blanks. A value is trimmed at
// its ends and keeps its inner blanks. Everything after the first '=' is taken as written. An
// empty or blank value gives the default. For a repeated key or section, only the first copy
// counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, VxIniTable,
    ::testing::Values(
        IniCase{"Plain", "[Program Information]\nAgentPort=161\n", PI, "AgentPort", "161"},
        IniCase{"SectionAndKeyIgnoreCase", "[program INFORMATION]\nagentport=161\n", PI, "AGENTPORT", "161"},
        IniCase{"BlanksAroundEverything", "  [ Program Information ]  \n  Version \t=  3 \t\n", PI, "Version", "3"},
        IniCase{"CrLfLines", "[Program Information]\r\nSecurityName=admin\r\nVersion=3\r\n", PI, "SecurityName", "admin"},
        IniCase{"Utf8ByteOrderMark", "\xEF\xBB\xBF[Program Information]\nVersion=3\n", PI, "Version", "3"},
        IniCase{"InnerBlanksKept", "[Program Information]\nContextName= a  b \n", PI, "ContextName", "a  b"},
        IniCase{"NoEscapesNoQuotesNoLists",
                "[Program Information]\nAuthPassword=\"p\\\\w,d;x\"\n", PI, "AuthPassword", "\"p\\\\w,d;x\""},
        IniCase{"EqualsInValue", "[Program Information]\nAuthPassword=a=b=c\n", PI, "AuthPassword", "a=b=c"},
        IniCase{"EmptyValueGivesDefault", "[Program Information]\nContextName=\n", PI, "ContextName", "DEF"},
        IniCase{"BlankValueGivesDefault", "[Program Information]\nContextName=   \n", PI, "ContextName", "DEF"},
        IniCase{"MissingKey", "[Program Information]\nVersion=3\n", PI, "AgentPort", "DEF"},
        IniCase{"MissingSection", "[Other]\nVersion=3\n", PI, "Version", "DEF"},
        IniCase{"KeyOfOtherSectionNotTaken", "[Other]\nVersion=1\n[Program Information]\nAgentPort=161\n", PI,
                "Version", "DEF"},
        IniCase{"KeyBeforeAnySection", "Version=1\n[Program Information]\n", PI, "Version", "DEF"},
        IniCase{"CommentLineIgnored", "[Program Information]\n;Version=1\nVersion=2\n", PI, "Version", "2"},
        IniCase{"FirstKeyWins", "[Program Information]\nVersion=1\nversion=2\n", PI, "Version", "1"},
        IniCase{"FirstSectionWins", "[Program Information]\nA=1\n[Program Information]\nVersion=2\n", PI,
                "Version", "DEF"},
        IniCase{"LineWithoutEqualsSkipped", "[Program Information]\nVersion\nVersion=4\n", PI, "Version", "4"},
        IniCase{"NoNewlineAtEnd", "[Program Information]\nVersion=3", PI, "Version", "3"},
        IniCase{"ValueCutAt4095", "[Program Information]\nSecurityName=" + kLong + "\n", PI, "SecurityName",
                QString(4095, 'x')},
        IniCase{"NonAsciiValue", "[Program Information]\nSecurityName=\xC3\xA9t\xC3\xA9\n", PI, "SecurityName",
                QString::fromUtf8("\xC3\xA9t\xC3\xA9")}),
    [](const ::testing::TestParamInfo<IniCase> &info) { return std::string(info.param.name); });

// A missing file, a directory and an empty file name all give the default instead of an error.
TEST(VxIni, MissingOrUnreadableFileGivesDefault) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  EXPECT_EQ(VxIni(dir.filePath("none.cfg")).ReadString("a", "b", "d"), "d");
  EXPECT_EQ(VxIni(dir.path()).ReadString("a", "b", "d"), "d");  // a directory
  EXPECT_EQ(VxIni().ReadString("a", "b", "d"), "d");            // no file name at all
}

// Load reads once: later reads answer from what was read, even when the file changes.
TEST(VxIni, LoadReadsTheFileOnce) {
  // Load reads the file. Then the file is overwritten: the same object still answers "3", and a
  // new object sees "1".
  QTemporaryDir dir;
  const QString path = dir.filePath("dev.cfg");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[Program Information]\nVersion=3\n");
  f.close();
  VxIni ini(path);
  ASSERT_EQ(ini.Load(), VxIni::Loaded);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("[Program Information]\nVersion=1\n");
  f.close();
  EXPECT_EQ(ini.ReadString("Program Information", "Version", "d"), "3");
  EXPECT_EQ(VxIni(path).ReadString("Program Information", "Version", "d"), "1");
}

// Neither a device, a FIFO, a folder nor a file over the bound is read: each gives the default
// at once, and Load says why.
TEST(VxIni, OnlyRegularFilesWithinTheBoundAreRead) {
  QTemporaryDir dir;
  const QString zero = dir.filePath("zero.cfg"), fifo = dir.filePath("fifo.cfg"), big = dir.filePath("big.cfg");
  // A link to /dev/zero gives a character device that never reaches end of file. It must be
  // refused by its type before any read.
  ASSERT_TRUE(QFile::link("/dev/zero", zero));
  // Opening a FIFO for reading blocks until a writer appears, so it too must be refused by type.
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  QFile f(big);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[a]\nb=big\n");
  // Padding to one byte over MaxFileSize keeps a valid section at the start, so only the size
  // causes the refusal.
  ASSERT_TRUE(f.resize(VxIni::MaxFileSize + 1));
  f.close();
  const std::pair<QString, VxIni::LoadStatus> rows[] = {
      {zero, VxIni::NotRegular},
      {fifo, VxIni::NotRegular},
      {dir.path(), VxIni::NotRegular},
      {big, VxIni::TooLarge},
      {dir.filePath("none.cfg"), VxIni::Missing},
      {QString(), VxIni::Missing},
  };
  // Each path gives the default both before and after Load, and Load states the reason.
  for (const auto &[path, status] : rows) {
    SCOPED_TRACE(path.toStdString());
    VxIni ini(path);
    EXPECT_EQ(ini.ReadString("a", "b", "d"), "d");
    EXPECT_EQ(ini.Load(), status);
    EXPECT_EQ(ini.ReadString("a", "b", "d"), "d");
  }
  // At exactly MaxFileSize the file is read, so the bound is inclusive.
  ASSERT_TRUE(f.resize(VxIni::MaxFileSize));
  VxIni atTheBound(big);
  EXPECT_EQ(atTheBound.Load(), VxIni::Loaded);
  EXPECT_EQ(atTheBound.ReadString("a", "b", "d"), "big");
}

}  // namespace
