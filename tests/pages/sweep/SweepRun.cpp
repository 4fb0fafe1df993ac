/*
 * Drives one page of the menu against a simulated unit and reads back what it wrote. StartUnit
 * must run first: it writes the row's prior state, starts the simulator on a free TFTP port and
 * points the SNMP session at it; Open then creates the page by title, waits for it to settle and
 * makes the row's selections. Snapshot, ChangeSettings and PressApply work on the page itself or,
 * through InDialog, on the dialog its opener shows, and Writes parses the unit's trace of SET
 * requests. Soft failures gather in Problems so that one row reports every fault it finds.
 */
#include "SweepRun.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "PageDriver.h"
#include "PageMenu.h"
#include "ShownObjects.h"
#include "VxSNMPSession.h"
#include "VxSnmpTransport.h"
#include "ZavMibRoots.h"
#include "shared/TransferPage.h"
#include "shared/Waiting.h"

// The wait windows of a page tick fast here; their counts are the pages' own.
bool FastWaitFilter::eventFilter(QObject *object, QEvent *event) {
  // Only a TFM_Waiting window being shown is touched, and its Timer1 interval drops to 20 ms;
  // returning false lets every event go on to its target.
  if (auto *w = qobject_cast<TFM_Waiting *>(object); w && event->type() == QEvent::Show) w->Timer1->setInterval(20);
  return false;
}

using namespace PageDriver;

void SweepFixture::SetUpTestSuite() {
  // Static, so the directory handed to the SNMP library lives as long as the process, and the
  // library is started only once across suites.
  static QTemporaryDir dir;
  if (!SnmpLibraryStarted()) InitSnmpLibrary(dir.path());
}

void SweepFixture::TearDownTestSuite() { VxSnmpTransport::CloseAll(); }

void SweepFixture::SetUp() {
  Main = std::make_unique<TMainForm>();
  MainForm = Main.get();
  // The unit answers on loopback: that is its network as the pages' file transfers see it.
  Main->IPAddressEdit->setText(QStringLiteral("127.0.0.1"));
  Main->SubMaskEdit->setText(QStringLiteral("255.0.0.0"));
  // The old value is kept so that TearDown can restore it; meanwhile the pages keep their data
  // under the test's own directory.
  SavedDataHome = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", Dir.filePath(QStringLiteral("data")).toLocal8Bit());
  qApp->installEventFilter(&FastWait);
  // Every box is recorded in Boxes and answered at once (Yes when the box offers Yes, otherwise
  // Ok), so no modal box stops the run.
  VxMessageBox::SetTestHandler([this](const VxMessageBoxCall &call) {
    Boxes.push_back(call);
    return int(call.Buttons & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok);
  });
}

void SweepFixture::TearDown() {
  // Undoes SetUp in reverse; MainForm is cleared before the window it points to is destroyed, and
  // the unit goes last.
  VxMessageBox::ClearTestHandler();
  qApp->removeEventFilter(&FastWait);
  qputenv("XDG_DATA_HOME", SavedDataHome);
  MainForm = nullptr;
  Main.reset();
  Unit.reset();
}

namespace {

// The unit's prior settings as lines of its state file, which it loads at start: no set request of
// the test reaches it before the page's own.
bool writePrior(const QString &path, const QStringList &oidTypeValue) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // Reads the list as OID TYPE VALUE triples; a trailing incomplete triple fails the i + 2 check
  // and is dropped.
  for (qsizetype i = 0; i + 2 < oidTypeValue.size(); i += 3) {
    const QString &type = oidTypeValue[i + 1], &value = oidTypeValue[i + 2];
    QByteArray octets;
    if (type == QLatin1String("i")) {
      f.write((oidTypeValue[i] + QStringLiteral(" i ") + value + '\n').toLatin1());
      continue;
    }
    if (type == QLatin1String("a"))
      for (const QString &part : value.split('.')) octets += char(part.toInt());
    else
      octets = value.toLatin1();
    f.write((oidTypeValue[i] + QStringLiteral(" x ")).toLatin1() + octets.toHex().toUpper() + '\n');
  }
  return true;
}

}  // namespace

bool SweepFixture::StartUnit(const Sweep::Row &row, const QStringList &faults) {
  Unit.reset();
  // The state file of the previous row is deleted, so a row with no Prior starts without one.
  QFile::remove(StatePath());
  if (!row.Prior.isEmpty() && !writePrior(StatePath(), row.Prior)) {
    ADD_FAILURE() << "cannot write the unit's prior state";
    return false;
  }
  // Kept in TftpPort so that Open can give the same port to transfer pages.
  TftpPort = FreeLoopbackPort();
  Unit = std::make_unique<ZavSimFixture>(
      QStringList{"--reboot-seconds", "1", "--state", StatePath(), "--tftp-port", QString::number(TftpPort)} +
      row.SimArgs + faults);
  if (!Unit->Start()) {
    ADD_FAILURE() << "zav-sim did not start: " << Unit->Log().toStdString();
    return false;
  }
  // Scope and security are reset in full, so nothing from the previous row's session carries over.
  SessionDevice = {QStringLiteral("127.0.0.1"), uint16_t(Unit->Port())};
  SessionScope = VxSNMPScope{};
  SessionSecurity = VxSNMPSecurity{};
  SessionSecurity.Version = 1;
  SessionSecurity.ReadCommunity = Unit->ReadCommunity;
  SessionSecurity.WriteCommunity = Unit->WriteCommunity;
  return true;
}

std::unique_ptr<QDialog> SweepFixture::Open(const Sweep::Row &row) {
  const VxPageEntry *entry = PageEntryTitled(QString::fromLatin1(row.Page));
  if (!entry) {
    ADD_FAILURE() << "the menu opens no page titled " << row.Page;
    return nullptr;
  }
  if (row.BeforeOpen) row.BeforeOpen(Main.get());
  const int port = TftpPort;
  // Transfer pages get the unit's TFTP port and a localhost listen address; the port is captured
  // by value.
  std::unique_ptr<QDialog> page(entry->Create(entry->OwnedByMainWindow ? Main.get() : nullptr, [port](QDialog *p) {
    if (auto *transfer = qobject_cast<TFM_TransferPage *>(p)) {
      transfer->TftpPort = quint16(port);
      transfer->TftpListenAddress = VxIpAddress::LocalHost();
    }
  }));
  // AfterOpen runs before the timeouts are shortened and before the page is shown.
  if (row.AfterOpen) row.AfterOpen(page.get(), Main.get());
  if (ShortTimeout > 0) ShortenTimeouts(page.get(), ShortTimeout);
  page->show();
  if (!QTest::qWaitForWindowExposed(page.get())) ADD_FAILURE() << row.Page << " was not shown";
  page->activateWindow();
  if (!QTest::qWaitForWindowActive(page.get(), 2000))
    Problems << QStringLiteral("%1 did not become active").arg(row.Page);
  const char *ready = row.Opener ? row.Opener : row.Apply;
  auto *apply = page->findChild<QPushButton *>(QLatin1String(ready));
  if (!apply) {
    ADD_FAILURE() << row.Page << " has no button " << ready;
    return page;
  }
  // The buttons that start a change are offered once the page has read what it shows; an opener of
  // a dialog once its row is selected.
  auto offered = [apply] { return apply->isEnabled(); };
  // For a dialog row, the first wait has no condition, because the opener is enabled only once a
  // row has been selected; the wait with the condition follows the selections.
  if (!WaitSettled(page.get(), row.Opener ? std::function<bool()>() : offered, 30000))
    Problems << QStringLiteral("%1: the page did not settle with %2 enabled").arg(row.Page, ready);
  for (const Sweep::Choice &c : row.Select) {
    auto *control = page->findChild<QWidget *>(QLatin1String(c.Control));
    QString why;
    if (!control)
      Problems << QStringLiteral("no control %1 to select").arg(c.Control);
    else if (!SetAs(control, c.Value, &why))
      Problems << why;
    // Settling after each selection lets the page react to one choice before the next is made.
    WaitSettled(page.get(), {}, 15000);
  }
  if (row.Opener && !WaitSettled(page.get(), offered, 15000))
    Problems << QStringLiteral("%1: %2 was not offered").arg(row.Page, ready);
  // Only pages without a dialog are toured here; InDialog tours the dialog itself.
  if (!row.Opener) Tour(page.get(), row);
  return page;
}

void SweepFixture::InDialog(QDialog *page, const Sweep::Row &row, const std::function<void(QDialog *)> &work) {
  if (!row.Opener) {
    work(page);
    return;
  }
  auto *opener = page->findChild<QPushButton *>(QLatin1String(row.Opener));
  if (!opener || !opener->isEnabled()) {
    Problems << QStringLiteral("%1 cannot be pressed").arg(row.Opener);
    return;
  }
  bool ran = false;
  // The opener's dialog is modal, so click returns only once it closes; queuing the work puts it
  // inside the dialog's own event loop. ran shows whether a visible dialog was found, and reject
  // closes it afterwards so that click can return.
  QTimer::singleShot(0, page, [&] {
    auto *dialog = page->findChild<QDialog *>(QLatin1String(row.Dialog));
    if (!dialog || !dialog->isVisible()) return;
    ran = true;
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog, 2000)) Problems << QStringLiteral("the dialog did not become active");
    Tour(dialog, row);
    work(dialog);
    if (dialog->isVisible()) dialog->reject();
  });
  ShowTabOf(opener, page);
  opener->click();
  if (!ran) Problems << QStringLiteral("%1 did not open %2").arg(row.Opener, row.Dialog);
  WaitSettled(page, {}, 30000);
}

namespace {

// The tabs the row changes settings on, in the order the operator visits them.
QList<int> tabOrder(QTabWidget *top, const Sweep::Row &row) {
  // With no tab widget, the single entry -1 stands for the whole page; OnlyTab gives just that
  // tab, otherwise every tab in index order.
  QList<int> order;
  if (!top)
    order << -1;
  else if (row.OnlyTab >= 0)
    order << row.OnlyTab;
  else
    for (int t = 0; t < top->count(); ++t) order << t;
  return order;
}

QTabWidget *topTabs(QDialog *page) {
  const QList<QTabWidget *> tabs = Tabs(page);
  return tabs.isEmpty() ? nullptr : tabs.first();
}

}  // namespace

void SweepFixture::Tour(QDialog *page, const Sweep::Row &row) {
  // Visits each tab the row changes, settling after each, so that pages that load on a tab change
  // have read what they show before the snapshot.
  QTabWidget *top = topTabs(page);
  if (!top) return;
  for (int t : tabOrder(top, row)) {
    top->setCurrentIndex(t);
    WaitSettled(page, {}, 15000);
  }
}

// Read without switching tabs: a tab change is the operator's act and may run the page's rules.
Shown SweepFixture::Snapshot(QDialog *page, const Sweep::Row &row) {
  QStringList ignored = Sweep::NotSettings(QLatin1String(row.Dialog ? row.Dialog : row.Page));
  for (const Sweep::Choice &c : row.Select) ignored << QLatin1String(c.Control);
  Shown out;
  for (QWidget *c : InputControls(page)) {
    // Skips controls of other windows, controls hidden on their tab and ignored names; duplicate
    // names get a suffix, e.g. three Key controls become Key, Key#2 and Key#3.
    if (c->window() != page || !ShownOnItsTab(c, page) || ignored.contains(c->objectName())) continue;
    QString name = c->objectName();
    for (int n = 2; out.contains(name); ++n) name = c->objectName() + QStringLiteral("#%1").arg(n);
    out[name] = ValueOf(c);
  }
  return out;
}

QStringList SweepFixture::ChangeSettings(QDialog *page, const Sweep::Row &row, const Shown &before, Variation &v) {
  QStringList changed;
  QSet<QWidget *> touched;
  // The row's choices come first, in order; one counts as changed only if the snapshot held it
  // with a different value.
  for (const Sweep::Choice &c : row.Choices) {
    auto *control = page->findChild<QWidget *>(QLatin1String(c.Control));
    QString why;
    if (!control) {
      Problems << QStringLiteral("no control %1").arg(c.Control);
      continue;
    }
    touched.insert(control);
    if (!SetAs(control, c.Value, &why))
      Problems << why;
    else if (before.contains(control->objectName()) && before.value(control->objectName()) != c.Value)
      changed << control->objectName();
  }
  QStringList ruled = row.Keep + Sweep::NotSettings(QLatin1String(row.Dialog ? row.Dialog : row.Page));
  for (const Sweep::Choice &c : row.Select) ruled << QLatin1String(c.Control);
  QTabWidget *top = topTabs(page);
  for (int t : tabOrder(top, row)) {
    if (top) top->setCurrentIndex(t);
    // Rescans after every change and takes the first untouched, unruled, changeable control, since
    // one change can enable or disable others.
    for (;;) {
      QWidget *next = nullptr;
      for (QWidget *c : InputControls(page)) {
        if (touched.contains(c) || ruled.contains(c->objectName())) continue;
        const int tab = TabIndexOf(c, page);
        // Controls outside any tab (index -1) are taken during the pass for tab 0, and only when
        // every tab is visited.
        if (top && tab != t && !(tab == -1 && row.OnlyTab < 0 && t == 0)) continue;
        if (!Changeable(c, page)) continue;
        next = c;
        break;
      }
      if (!next) break;
      touched.insert(next);
      // Moved already by an earlier change (a copy of another control, or ruled by it): left as it is.
      if (ValueOf(next) != before.value(next->objectName(), ValueOf(next))) continue;
      if (auto *radio = qobject_cast<QRadioButton *>(next)) {
        if (radio->isChecked()) continue;
        // All radios of the group are marked touched, so only one radio per group is changed.
        for (QObject *o : radio->parentWidget()->children())
          if (auto *r = qobject_cast<QRadioButton *>(o)) touched.insert(r);
      }
      const std::optional<QString> value = OtherValue(next, page, v);
      if (!value) {
        if (qobject_cast<QLineEdit *>(next))  // a one-item list or a chosen radio button has no other
          Problems << QStringLiteral("%1: no other value known for '%2'").arg(next->objectName(), ValueOf(next));
        continue;
      }
      QString why;
      if (!SetAs(next, *value, &why))
        Problems << why;
      else
        changed << next->objectName();
      WaitSettled(page, {}, 15000);
    }
  }
  // A field a later change emptied (a key whose type or size changed) is typed again, as the operator
  // does before Apply.
  for (QWidget *c : InputControls(page)) {
    auto *edit = qobject_cast<QLineEdit *>(c);
    if (!edit || edit->window() != page || !edit->text().isEmpty() || !Changeable(edit, page)) continue;
    if (before.value(edit->objectName()).isEmpty() && !changed.contains(edit->objectName())) continue;
    if (ruled.contains(edit->objectName())) continue;
    QString why;
    if (const std::optional<QString> value = OtherValue(edit, page, v); value && !SetAs(edit, *value, &why))
      Problems << why;
  }
  return changed;
}

void SweepFixture::PressApply(QDialog *page, const Sweep::Row &row, int ms) {
  auto *apply = page->findChild<QPushButton *>(QLatin1String(row.Apply));
  if (!apply) {
    Problems << QStringLiteral("no button %1").arg(row.Apply);
    return;
  }
  ShowTabOf(apply, page);
  if (!apply->isEnabled()) {
    Problems << QStringLiteral("%1 is disabled").arg(row.Apply);
    return;
  }
  // Moving focus to Apply runs the focus-out checks of the edit being left before the click.
  apply->setFocus(Qt::MouseFocusReason);  // the edit being left runs its checks first
  apply->click();
  // Ended: no exchange runs and the status has stayed as it is for a while.
  QStringList status = StatusTexts(page);
  QElapsedTimer unchanged;
  unchanged.start();
  // Ends once the status texts have stayed the same for 300 ms, and every change restarts the
  // count; a status that changes at 100 and 900 ms ends no earlier than 1200 ms.
  const bool ended = WaitSettled(
      page,
      [&] {
        const QStringList now = StatusTexts(page);
        if (now != status) {
          status = now;
          unchanged.restart();
        }
        return unchanged.elapsed() >= 300;
      },
      ms);
  if (!ended) Problems << QStringLiteral("the apply did not end within %1 ms").arg(ms);
}

void SweepFixture::Close(std::unique_ptr<QDialog> page) {
  if (!page) return;
  WaitSettled(page.get(), {}, 15000);
  page->close();
  page.reset();
  // Events the page deferred while closing are handled here, before the next row starts.
  QCoreApplication::processEvents();
}

bool SweepFixture::WaitForUnit(int ms) {
  // The unit counts as answering once this object reads non-empty; it is polled for up to ms.
  return QTest::qWaitFor([this] { return !Unit->Value(QStringLiteral(ZAV_ROOT_R ".1.1.0")).isEmpty(); }, ms);
}

QList<std::pair<QString, QString>> SweepFixture::Writes() const {
  // "SET <version> <community> OID=VALUE ...": a value is a number, an address, or a quoted text
  // that may hold blanks and escaped quotes.
  QList<std::pair<QString, QString>> out;
  for (const QString &line : Unit->TraceOf(QStringLiteral("SET"))) {
    const QStringList head = line.split(' ');
    if (head.size() < 4) continue;
    // Skips the first three fields (SET, version, community); for 'a.1=5 b.2="x \"y\""' this
    // yields (a.1, 5) and (b.2, x "y"), with each backslash dropped before the character it
    // escapes.
    const QString rest = line.section(' ', 3);
    qsizetype i = 0;
    while (i < rest.size()) {
      const qsizetype eq = rest.indexOf('=', i);
      if (eq < 0) break;
      const QString oid = rest.mid(i, eq - i).trimmed();
      qsizetype j = eq + 1;
      QString value;
      if (j < rest.size() && rest[j] == '"') {
        for (++j; j < rest.size() && rest[j] != '"'; ++j) {
          if (rest[j] == '\\' && j + 1 < rest.size()) ++j;
          value += rest[j];
        }
        ++j;
      } else {
        while (j < rest.size() && rest[j] != ' ') value += rest[j++];
      }
      out << std::pair(oid, value);
      i = j + 1;
    }
  }
  return out;
}

// Unique OIDs in the order they were first written.
QStringList SweepFixture::WrittenOids() const {
  QStringList out;
  for (const auto &w : Writes())
    if (!out.contains(w.first)) out << w.first;
  return out;
}

QStringList SweepFixture::BoxTexts() const {
  QStringList out;
  // Same "Title: text" form as the row's Boxes.
  for (const VxMessageBoxCall &c : Boxes) out << c.Title + QStringLiteral(": ") + c.Text;
  return out;
}

// Changed controls that still exist but can no longer be changed; names with no control are left
// out.
QStringList Withdrawn(QDialog *page, const QStringList &changed) {
  QStringList out;
  for (const QString &name : changed)
    if (auto *c = page->findChild<QWidget *>(name); c && !Changeable(c, page)) out << name;
  return out;
}

QStringList Differences(const Shown &before, const Shown &after, const QStringList &ignored) {
  QStringList out;
  // Names from before come first, then those only in after; a name missing on one side reads "<not
  // shown>", e.g. "Key: 'a' became '<not shown>'".
  QStringList names = before.keys();
  for (const QString &n : after.keys())
    if (!names.contains(n)) names << n;
  for (const QString &n : names) {
    if (ignored.contains(n)) continue;
    const QString a = before.value(n, QStringLiteral("<not shown>")), b = after.value(n, QStringLiteral("<not shown>"));
    if (a != b) out << QStringLiteral("%1: '%2' became '%3'").arg(n, a, b);
  }
  return out;
}

// Matches any substring, not whole status lines.
bool ShowsAny(const QStringList &status, const QStringList &texts) {
  for (const QString &s : status)
    for (const QString &t : texts)
      if (s.contains(t)) return true;
  return false;
}

std::string RowName(const Sweep::Row &row) {
  // Keeps letters and digits and turns blanks and underscores into single underscores, never at
  // the start; other characters are dropped and a trailing underscore is trimmed. "Wireless Setup"
  // with "WPA (PSK)" gives Wireless_Setup_WPA_PSK.
  std::string out;
  for (const char *part : {row.Page, "_", row.Mode})
    for (const char *p = part; *p; ++p)
      if (std::isalnum(static_cast<unsigned char>(*p)))
        out += *p;
      else if (*p == '_' || *p == ' ')
        out += out.empty() || out.back() == '_' ? "" : "_";
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out;
}
