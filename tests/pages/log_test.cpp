// The log pages against the simulated access point: the log fetched through the page's own TFTP
// server and judged by the transfer's end, shown, narrowed, saved and cleared; a failed fetch never
// shown as a log; the log settings written as shown, their checks, and a silent device.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include "PageFixture.h"
#include "TransferPageSupport.h"
#include "VxTFTPServer.h"
#include "shared/DeviceFileFetch.h"
#include "status/LogForm.h"
#include "status/LogSetForm.h"

namespace {

// readAll returns an empty array when the file cannot be opened, so a missing file compares equal
// to an empty one.
QByteArray readAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// shownRows joins the three columns with '|' so that filter strings such as "|WIRELESS| ..." match
// both the type and the message. Hidden rows are skipped, which makes the result what the operator
// sees.
QStringList shownRows(const QTreeWidget *view) {
  QStringList rows;
  for (int i = 0; i < view->topLevelItemCount(); ++i) {
    const QTreeWidgetItem *item = view->topLevelItem(i);
    if (!item->isHidden()) rows << item->text(0) + '|' + item->text(1) + '|' + item->text(2);
  }
  return rows;
}

}  // namespace

TEST(LogLine, IsSplitIntoTimeTypeAndMessage) {
  struct Row {
    const char *line, *time, *type, *message;
  };
  // The time is the text before the first tab, trimmed. The type is the text inside the first '['
  // after the tab, and anything before that bracket is dropped. The message is everything after
  // the first ']', with its leading space kept. A missing ']' gives an empty message. With no
  // bracket, the whole rest is the message. With no tab, the whole line is the message.
  const Row rows[] = {
      {"12:00:01\t[SYS]Started", "12:00:01", "SYS", "Started"},
      {" Jan 1 00:00:05 \t[WIRELESS] radio up", "Jan 1 00:00:05", "WIRELESS", " radio up"},
      {"12:00:01\tnoise [NOTICE]a [b] c", "12:00:01", "NOTICE", "a [b] c"},
      {"12:00:01\t[SYS", "12:00:01", "SYS", ""},
      {"12:00:01\tno type here", "12:00:01", "", "no type here"},
      {"a line without a tab", "", "", "a line without a tab"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.line);
    const TLogForm::Entry e = TLogForm::SplitLine(QString::fromLatin1(r.line));
    EXPECT_EQ(e.Time, r.time);
    EXPECT_EQ(e.Type, r.type);
    EXPECT_EQ(e.Message, r.message);
  }
}

TEST(MailAddress, IsCheckedLabelByLabel) {
  struct Row {
    const char *text;
    bool valid;
  };
  // The rows require one '@', a non-empty local part, at least two dot-separated domain labels, no
  // empty label, no label that starts or ends with a hyphen (including an inner one such as
  // "co-"), and no space.
  const Row rows[] = {
      {"ops@example.com", true},
      {"ops.team@mail.example.com", true},
      {"a_b@c-d.org", true},
      {"ops@examplecom", false},
      {"@example.com", false},
      {"ops@example..com", false},
      {"ops@-example.com", false},
      {"ops@example.com-", false},
      {"ops@.example.com", false},
      {"ops example@x.com", false},
      {"ops", false},
      {"ops@example.co-.uk", false},
  };
  for (const Row &r : rows) EXPECT_EQ(TLogSetForm::IsValidMailAddress(QString::fromLatin1(r.text)), r.valid) << r.text;
}

namespace {

// The page's TFTP server on a free port that the simulator is told of, and a folder for the log.
struct LogSide {
  // LogSide is a base listed before PageFixture, so it is initialized first. That lets TftpPort be
  // chosen before PageFixture's constructor passes it to the simulator.
  int TftpPort = FreeLoopbackPort();
  QTemporaryDir Folder;
};

class LogView : protected LogSide, public PageFixture {
protected:
  // devicePort lets a derived fixture send the device's upload to another port; 0 means the page's
  // own port.
  explicit LogView(const QStringList &extra = {}, int devicePort = 0)
      : PageFixture(
            QStringList{"--reboot-seconds", "1", "--tftp-port", QString::number(devicePort ? devicePort : TftpPort)} +
            extra) {}

  void SetUp() override {
    PageFixture::SetUp();
    Main->IPAddressEdit->setText(QStringLiteral("127.0.0.1"));
    Main->SubMaskEdit->setText(QStringLiteral("255.0.0.0"));
  }

  // Port, listen address, folder and arrival timeout must be set before FormCreate, because
  // FormCreate starts the fetch. Tests that expect no file pass a short timeout so that they fail
  // fast.
  std::unique_ptr<TLogForm> NewPage(int arrivalTimeout = 30000) {
    auto page = std::make_unique<TLogForm>(Main.get());
    page->TftpPort = quint16(TftpPort);
    page->TftpListenAddress = VxIpAddress::LocalHost();
    page->LogDirectory = Folder.filePath(QStringLiteral("data"));
    page->Fetch->StartTimeoutMs = arrivalTimeout;
    page->FormCreate();
    return page;
  }

  // Waits for the fetch started by the page's creation (after its request was read) to end; the
  // status it ended with.
  static QString Fetched(TLogForm &page) {
    // The fetch is over when the transfer has stopped and the log request is either absent or
    // idle. After 15 s the helper returns "still fetching", which fails any expected status.
    if (!QTest::qWaitFor([&] { return !page.Fetch->Running() && !(page.LogRequest && page.LogRequest->Busy); }, 15000))
      return QStringLiteral("still fetching");
    return page.StatusPanel->text();
  }
};

}  // namespace

TEST_F(LogView, FetchesTheLogAndShowsItNarrowedSavedAndCleared) {
  EXPECT_EQ(TLogForm().LogDirectory, QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
      << "the log is kept in the user's data folder";
  ASSERT_EQ(Sim.Set({OidR("3.6.4.1.1.0"), "i", "1"}).exitCode, 0);  // puts a NOTICE into the log
  Sim.ClearTrace();
  auto page = NewPage();
  EXPECT_EQ(page->windowTitle(), "Status \\ Log");
  ASSERT_EQ(Fetched(*page), "Get OK!");
  // Address, quoted file name and the trigger 1 go out in a single SET.
  EXPECT_EQ(Sim.TraceOf("SET"),
            QStringList{setLine({{"6.5.1.1.0", "127.0.0.1"}, {"6.5.1.2.0", "\"LogFile.RD\""}, {"6.5.1.3.0", "1"}})});
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
  // Both requests are read before the log is asked for.
  const QStringList trace = Sim.Trace();
  // getOf returns the index of the exact GET line, or -1 when it is missing.
  const auto getOf = [&](const QString &oids) { return trace.indexOf("GET v2c salven " + oids); };
  const qsizetype logRead = getOf(OidR("6.5.1.1.0") + ' ' + OidR("6.5.1.2.0") + ' ' + OidR("6.5.1.3.0"));
  EXPECT_GE(logRead, 0) << trace.join('\n').toStdString();
  EXPECT_GE(getOf(OidR("6.5.2.6.0")), 0) << trace.join('\n').toStdString();
  // The log request is read before its SET is sent.
  EXPECT_LT(logRead, trace.indexOf(Sim.TraceOf("SET").value(0)));

  // The view is the file the device stored, line by line.
  const QString stored = Folder.filePath("data/LogFile.RD");
  EXPECT_EQ(page->LogFilePath, stored);
  expectArrivedShown(*page, "LogFile.RD", QFileInfo(stored).size());
  QStringList lines;
  // Blank lines are skipped and each line is trimmed, which removes a trailing '\r', so the count
  // matches the rows of the view.
  for (const QByteArray &l : readAll(stored).split('\n'))
    if (!l.trimmed().isEmpty()) lines << QString::fromUtf8(l.trimmed());
  ASSERT_GE(lines.size(), 5);
  ASSERT_EQ(page->ViewListView->topLevelItemCount(), lines.size());
  EXPECT_EQ(page->LBLog->count(), lines.size());
  for (int i = 0; i < lines.size(); ++i) {
    const TLogForm::Entry e = TLogForm::SplitLine(lines[i]);
    EXPECT_EQ(page->ViewListView->topLevelItem(i)->text(0), e.Time);
    EXPECT_EQ(page->ViewListView->topLevelItem(i)->text(1), e.Type);
    EXPECT_EQ(page->ViewListView->topLevelItem(i)->text(2), e.Message);
  }
  QStringList types;
  for (int i = 0; i < page->CB_LogType->count(); ++i) types << page->CB_LogType->itemText(i);
  EXPECT_EQ(types, QStringList({"All types", "NOTICE", "SYSTEM", "WIRELESS"}));

  // Narrowed by type and by text, both ways at once, and back.
  struct Filter {
    const char *type, *text;
    QStringList contains;  // every shown row holds one of these; at least one row each
  };
  const Filter filters[] = {
      {"WIRELESS", "", {"|WIRELESS| 802.11a radio started", "|WIRELESS| 802.11g radio started"}},
      {"All types", "ROGUE", {"|NOTICE| Rogue AP detection: 3 access points found"}},
      {"SYSTEM", "started", {"|SYSTEM| System started"}},
      {"NOTICE", "radio", {}},
  };
  for (const Filter &f : filters) {
    SCOPED_TRACE(std::string(f.type) + " / " + f.text);
    page->CB_LogType->setCurrentText(f.type);
    page->Ed_LogFilter->setText(f.text);
    const QStringList shown = shownRows(page->ViewListView);
    EXPECT_EQ(shown.size(), f.contains.size()) << shown.join('\n').toStdString();
    for (const QString &c : f.contains) EXPECT_EQ(shown.filter(c).size(), 1) << c.toStdString();
  }
  // Resetting both filters brings every row back.
  page->CB_LogType->setCurrentIndex(0);
  page->Ed_LogFilter->clear();
  EXPECT_EQ(shownRows(page->ViewListView).size(), lines.size());

  // Saved byte for byte where the operator chose; a place that cannot be written says so.
  const QString chosen = Folder.filePath("saved-log.txt");
  // OD_SaveLog is replaced by a lambda that returns the path, so no file dialog opens.
  page->OD_SaveLog = [&] { return chosen; };
  page->Bt_SaveLog->click();
  EXPECT_EQ(readAll(chosen), readAll(stored));
  EXPECT_EQ(page->StatusPanel->text(), "Log saved to " + chosen);
  page->OD_SaveLog = [&] { return Folder.filePath("missing/folder/log.txt"); };
  page->Bt_SaveLog->click();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Title, "Error");
  EXPECT_TRUE(Boxes[0].Text.startsWith("The log could not be saved to " + Folder.filePath("missing/folder/log.txt")));

  // A clear the device refuses leaves the view as it is; a confirmed one empties it.
  const QString writer = page->ClearRequest->Request->Security.WriteCommunity;
  page->ClearRequest->Request->Security.WriteCommunity = Sim.ReadCommunity;
  page->Clear_Btn->click();
  // The button stays disabled while the clear is outstanding and comes back when it ends, whether
  // or not it succeeded.
  EXPECT_FALSE(page->Clear_Btn->isEnabled()) << "one clear at a time";
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->Clear_Btn->isEnabled(); }, 10000));
  EXPECT_NE(page->StatusPanel->text(), "Clear OK!");
  EXPECT_FALSE(page->StatusPanel->text().isEmpty());
  EXPECT_EQ(page->ViewListView->topLevelItemCount(), lines.size());

  page->ClearRequest->Request->Security.WriteCommunity = writer;
  Sim.ClearTrace();
  page->Clear_Btn->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->StatusPanel->text() == "Clear OK!"; }, 10000));
  // A clear is a single SET of 1 to 6.5.2.6.0.
  EXPECT_EQ(Sim.TraceOf("SET"), QStringList{setLine({{"6.5.2.6.0", "1"}})});
  EXPECT_EQ(page->ViewListView->topLevelItemCount(), 0);
  EXPECT_EQ(page->LBLog->count(), 0);
  EXPECT_FALSE(page->Bt_SaveLog->isEnabled());

  // Fetched again, the device's log is empty now.
  page->GetBtn->click();
  EXPECT_EQ(Fetched(*page), "Get OK!");
  EXPECT_EQ(page->ViewListView->topLevelItemCount(), 0);
}

namespace {
// The device answers the log request but stores the file elsewhere: nothing reaches the page.
class LogViewNothingArrives : public LogView {
protected:
  // DecoyPort is static and assigned inside the base-initializer argument, so it has a value
  // before LogView builds the simulator's arguments; a non-static member would be initialized only
  // after the base. SetUp then starts the decoy on that same port.
  LogViewNothingArrives() : LogView({}, DecoyPort = FreeLoopbackPort()) {}
  void SetUp() override {
    LogView::SetUp();
    // The decoy server listens on loopback and stores the uploaded file in its own temporary
    // folder, away from the page.
    Decoy = std::make_unique<VxTFTPServer>(nullptr, quint16(DecoyPort), VxIpAddress::LocalHost());
    Decoy->Start(DecoyFolder.path());
  }
  static inline int DecoyPort = 0;
  QTemporaryDir DecoyFolder;
  std::unique_ptr<VxTFTPServer> Decoy;  // takes the file instead of the page
};
}  // namespace

TEST_F(LogViewNothingArrives, AFailedFetchIsNeverShownAsTheLog) {
  // A log of an earlier fetch lies where the new one would go.
  ASSERT_TRUE(QDir().mkpath(Folder.filePath("data")));
  writeFile(Folder.filePath("data/LogFile.RD"), "01:02:03\t[SYSTEM]an old entry\r\n");

  // A 1500 ms arrival timeout lets the missing file be judged quickly.
  auto page = NewPage(1500);
  EXPECT_EQ(Fetched(*page), "Get file fail!") << "the device said done, but no file arrived";
  // The device was asked once.
  EXPECT_EQ(Sim.TraceOf("SET").size(), 1);
  EXPECT_EQ(page->ViewListView->topLevelItemCount(), 0);
  EXPECT_FALSE(page->Bt_SaveLog->isEnabled());
  EXPECT_FALSE(QFile::exists(Folder.filePath("data/LogFile.RD"))) << "the old copy goes before the device is asked";

  // A device that refuses the request: the same, at once. (The first page closes first: its server
  // holds the port.)
  page.reset();
  writeFile(Folder.filePath("data/LogFile.RD"), "01:02:03\t[SYSTEM]an old entry\r\n");
  // Using the read community makes the device refuse the log request.
  SessionSecurity.WriteCommunity = Sim.ReadCommunity;
  Sim.ClearTrace();
  auto refused = NewPage(1500);
  EXPECT_EQ(Fetched(*refused), "Get file fail!");
  EXPECT_EQ(refused->ViewListView->topLevelItemCount(), 0);
  EXPECT_FALSE(QFile::exists(Folder.filePath("data/LogFile.RD")));
  EXPECT_EQ(Sim.TraceOf("SET").size(), 1) << "the device was asked, and refused";
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
}

namespace {
using LogSettings = PageFixture;

// levelSet is the first SET of an apply. The 0 at 6.5.2.4.0 matches the wireless box that each row
// unchecks. remote and server are the remote-logging flag and the log server address.
QString levelSet(const char *remote, const char *server) {
  return setLine(
      {{"6.5.2.3.0", "1"}, {"6.5.2.4.0", "0"}, {"6.5.2.5.0", "1"}, {"6.5.2.1.0", remote}, {"6.5.2.2.0", server}});
}
}  // namespace

TEST_F(LogSettings, ReadsAndWritesWhatItShows) {
  auto page = std::make_unique<TLogSetForm>(Main.get());
  page->FormCreate();
  // The title has two spaces after the backslash.
  EXPECT_EQ(page->windowTitle(), "Status \\  Log Settings");
  EXPECT_TRUE(page->SysLevCeBox->isChecked());
  EXPECT_TRUE(page->WirelessLevCeBox->isChecked());
  EXPECT_EQ(page->LogServerEdit->text(), "") << "0.0.0.0 is shown empty";
  EXPECT_FALSE(page->CB_SMTPStatus->isChecked());
  EXPECT_FALSE(page->EDT_Sender->isEnabled());
  EXPECT_TRUE(page->Bt_Apply->isEnabled());
  EXPECT_EQ(page->LogServerEdit->maxLength(), 15);
  EXPECT_EQ(page->EDT_Sender->maxLength(), 64);

  struct Row {
    const char *what;
    const char *server;
    bool smtp;
    QStringList sets;
    const char *serverAfter;
  };
  const Row rows[] = {
      {"a log server, no mail: only the mail state goes out",
       "10.0.0.9",
       false,
       {levelSet("1", "10.0.0.9"), setLine({{"6.5.3.1.0", "1"}})},
       "10.0.0.9"},
      {"no log server: remote logging off, 0.0.0.0 written, shown empty",
       "",
       false,
       {levelSet("0", "0.0.0.0"), setLine({{"6.5.3.1.0", "1"}})},
       ""},
      {"mail on: all four mail settings",
       "",
       true,
       {levelSet("0", "0.0.0.0"), setLine({{"6.5.3.1.0", "2"},
                                           {"6.5.3.2.0", "\"10.0.0.25\""},
                                           {"6.5.3.3.0", "\"ap@example.com\""},
                                           {"6.5.3.4.0", "\"ops@example.com\""}})},
       ""},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    page->WirelessLevCeBox->setChecked(false);
    page->LogServerEdit->setText(r.server);
    page->CB_SMTPStatus->setChecked(r.smtp);
    // setChecked does not emit clicked, so the handler is called directly to enable or disable the
    // mail edits.
    page->CB_SMTPStatusClick();
    page->EDT_Server->setText("10.0.0.25");
    page->EDT_Sender->setText("ap@example.com");
    page->EDT_Recipient->setText("ops@example.com");
    Sim.ClearTrace();
    page->Bt_Apply->click();
    EXPECT_EQ(Sim.TraceOf("SET"), r.sets);
    EXPECT_EQ(page->StatusBar1->currentMessage(), "Set Success!");
    EXPECT_EQ(page->LogServerEdit->text(), r.serverAfter);
    EXPECT_EQ(page->CB_SMTPStatus->isChecked(), r.smtp) << "read back from the device";
    EXPECT_EQ(page->EDT_Sender->isEnabled(), r.smtp);
  }
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
  EXPECT_EQ(Sim.Value(OidR("6.5.3.3.0")), "ap@example.com");

  // A write the device refuses is an error, and nothing after it goes out.
  page->LevelRequest->Request->Security.WriteCommunity = Sim.ReadCommunity;
  Sim.ClearTrace();
  page->Bt_Apply->click();
  EXPECT_EQ(page->StatusBar1->currentMessage(), "Set Error!");
  EXPECT_EQ(Sim.TraceOf("SET").size(), 1);
}

TEST_F(LogSettings, BadInputIsRefusedBeforeAnythingIsWritten) {
  auto page = std::make_unique<TLogSetForm>(Main.get());
  page->FormCreate();
  page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
  struct Row {
    const char *server, *smtpServer, *sender, *recipient;
    const char *message, *emptied;
  };
  // The checks run log server, SMTP server, sender, recipient. The SMTP server must be an IP
  // address, so a host name gets the IP message.
  const Row rows[] = {
      {"10.0.0", "10.0.0.25", "a@b.com", "c@d.com", "Please input valid IP Address.", "LogServerEdit"},
      {"", "mail.example.com", "a@b.com", "c@d.com", "Please input valid IP Address.", "EDT_Server"},
      {"", "10.0.0.25", "a@bcom", "c@d.com", "Wrong SMTP Sender format!", "EDT_Sender"},
      {"10.0.0.9", "10.0.0.25", "a@b.com", "c@-d.com", "Wrong SMTP Recipient format!", "EDT_Recipient"},
  };
  // Mail is on for every row, so the mail fields are validated.
  page->CB_SMTPStatus->setChecked(true);
  page->CB_SMTPStatusClick();
  for (const Row &r : rows) {
    SCOPED_TRACE(r.message);
    page->LogServerEdit->setText(r.server);
    page->EDT_Server->setText(r.smtpServer);
    page->EDT_Sender->setText(r.sender);
    page->EDT_Recipient->setText(r.recipient);
    Boxes.clear();
    Sim.ClearTrace();
    page->Bt_Apply->click();
    EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("Warning: ") + r.message});
    auto *emptied = page->findChild<QLineEdit *>(r.emptied);
    ASSERT_TRUE(emptied);
    EXPECT_EQ(emptied->text(), "");
    EXPECT_EQ(page->LogServerEdit->text() == "0.0.0.0", false) << "nothing of the write was prepared";
    EXPECT_TRUE(Sim.TraceOf("SET").isEmpty());
  }
}

namespace {
// The device refuses to tell its log levels; its mail settings it tells.
class LogSettingsLevelsRefused : public PageFixture {
protected:
  // genErr on 6.5.2.3.0 makes the level read fail.
  LogSettingsLevelsRefused() : PageFixture({"--error", OidR("6.5.2.3.0") + "=genErr"}) {}
};
}  // namespace

// Each group is read whatever became of the other, and says for itself what failed: also the re-read
// after an apply.
TEST_F(LogSettingsLevelsRefused, TheMailSettingsAreReadWhenTheLevelsAreNot) {
  // The mail values are set on the device first, so the page must show them despite the failed
  // level read.
  ASSERT_EQ(Sim.Set({OidR("6.5.3.1.0"), "i", "2", OidR("6.5.3.3.0"), "s", "ops@example.com"}).exitCode, 0);
  Sim.ClearTrace();
  TLogSetForm page(Main.get());
  page.FormCreate();
  const QStringList gets = Sim.TraceOf("GET");
  // The mail state is read exactly once.
  EXPECT_TRUE(gets.filter(OidR("6.5.3.1.0")).size() == 1) << gets.join('\n').toStdString();
  EXPECT_TRUE(page.CB_SMTPStatus->isChecked());
  EXPECT_EQ(page.EDT_Sender->text(), "ops@example.com");
  // The status message names the group that failed.
  EXPECT_TRUE(page.StatusBar1->currentMessage().startsWith("Log settings: "))
      << page.StatusBar1->currentMessage().toStdString();
  EXPECT_FALSE(page.Bt_Apply->isEnabled()) << "levels never read are not written back";
}

namespace {
class LogPagesSilentDevice : public LogView {
protected:
  LogPagesSilentDevice() : LogView({"--silent"}) {}
  ShortTimeout Quick{20};
};
}  // namespace

TEST_F(LogPagesSilentDevice, SayWhatFailedAndOfferNothingToWrite) {
  auto view = NewPage();
  // A silent device never answers, so the fetch ends as a failure and nothing is shown.
  EXPECT_EQ(Fetched(*view), "Get file fail!");
  EXPECT_EQ(view->ViewListView->topLevelItemCount(), 0);
  EXPECT_TRUE(view->Clear_Btn->isEnabled()) << "the page is usable again";
  view->Clear_Btn->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->Clear_Btn->isEnabled(); }, 10000));
  // The clear cannot succeed against a silent device.
  EXPECT_NE(view->StatusPanel->text(), "Clear OK!");

  TLogSetForm settings(Main.get());
  settings.FormCreate();
  EXPECT_FALSE(settings.Bt_Apply->isEnabled()) << "values never read are not written back";
  EXPECT_FALSE(settings.StatusBar1->currentMessage().isEmpty());
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
}
