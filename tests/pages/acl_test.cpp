// The access control list pages and the wireless partition page against the simulated access
// point: entries added into the last free slot and deleted by their slot, each list refusing a
// duplicate, a malformed address and a new entry when no slot is free, with nothing sent; the
// partition settings of the shown radio written alone; a device that fails or stays silent.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "PageFixture.h"
#include "TransferPageSupport.h"
#include "advanced/EthernetFilter.h"
#include "advanced/WIPACL.h"
#include "advanced/WLANPart.h"
#include "advanced/WMACACL.h"
#include "shared/New_req2Edit.h"

namespace {

using AclPages = PageFixture;

// One list as the tests drive it.
struct ListCase {
  const char *name;
  std::function<TFM_AclPage *(QWidget *)> make;
  int band;                // CB_Band item of the list; -1 on pages of one list
  const char *mode;        // the list's mode object
  const char *column;      // its address column; slot n is column.n
  const char *type;        // snmpset type of an address
  QString a, b;            // two entries the device holds in slots 2 and 5
  QString typed, stored;   // a new entry as typed and as the device holds it
  QString typedDuplicate;  // entry a as an operator may type it
  QString free;            // the empty address
  QString wire(const QString &v) const { return QLatin1String(type) == "x" ? "0x" + v : v; }
  QString slot(int n) const { return QLatin1String(column) + '.' + QString::number(n); }
  std::vector<std::pair<QString, QString>> malformed;  // input, the box it gets
  const char *duplicateBox;
};

std::vector<ListCase> listCases() {
  const std::vector<std::pair<QString, QString>> badMacs = {
      {"00aabbccdd", "Error: The length is 12 in MAC Address."},
      {"000000000000", "Warning: Please input a valid MAC Address."}};
  return {
      {"Ethernet MAC ACL", [](QWidget *p) { return new TFM_EthernetFilter(p); }, -1, "3.2.1.1.0", "3.2.1.2.1.2", "x",
       "001122334455", "00AA00BB00CC", "00aabbccdd01", "00AABBCCDD01", "00aa00bb00cc", "000000000000", badMacs,
       "Warning: Reject: The MAC already exists "},
      {"Wireless IP ACL",
       [](QWidget *p) { return new TFM_WIPACL(p); },
       -1,
       "3.2.3.1.0",
       "3.2.3.2.1.2",
       "a",
       "10.0.0.7",
       "192.168.1.20",
       "172.16.005.9",
       "172.16.5.9",
       "192.168.001.020",
       "0.0.0.0",
       {{"10.0.0", "Warning: Please input valid IP Address."},
        {"127.0.0.1", "Warning: Please input valid IP Address."},
        {"10.0.0.256", "Warning: Please input valid IP Address."},
        {"10.0.0.0x1F", "Warning: Please input valid IP Address."}},
       "Warning: Reject: The IP already exists "},
      {"Wireless MAC ACL, 802.11g", [](QWidget *p) { return new TFM_WMACACL(p); }, 1, "3.2.2.1.1.1.2", "3.2.2.2.1.2.2",
       "x", "001122334455", "00AA00BB00CC", "00aabbccdd01", "00AABBCCDD01", "00AA00bb00cc", "000000000000", badMacs,
       "Warning: Reject: The MAC already exists "},
  };
}

bool idle(TFM_AclPage &page) {
  if (!page.Ready) return false;
  for (const auto &r : page.Lists)
    if (r.Slots->Busy || r.Entries->Busy) return false;
  return true;
}

QStringList entries(const QTreeWidget *view) {
  QStringList rows;
  for (int i = 0; i < view->topLevelItemCount(); ++i)
    rows << view->topLevelItem(i)->text(0) + ' ' + view->topLevelItem(i)->text(1);
  return rows;
}

}  // namespace

TEST_F(AclPages, EachListAddsIntoTheLastFreeSlotDeletesBySlotAndRefusesWhatItCannotTake) {
  for (const ListCase &c : listCases()) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Sim.Set({OidR(c.mode), "i", "1", OidR(qPrintable(c.slot(2))), c.type, c.a, OidR(qPrintable(c.slot(5))),
                       c.type, c.b})
                  .exitCode,
              0);
    std::unique_ptr<TFM_AclPage> page(c.make(Main.get()));
    page->FormCreate();
    auto *band = page->findChild<QComboBox *>("CB_Band");
    if (c.band >= 0) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return idle(*page); }, 10000));
      EXPECT_EQ(entries(page->EntryView), QStringList()) << "the other radio's list is its own";
      band->setCurrentIndex(c.band);
      EXPECT_FALSE(band->isEnabled()) << "no change of radio while a list is read";
    }
    EXPECT_FALSE(page->Ready);
    ASSERT_TRUE(QTest::qWaitFor([&] { return idle(*page); }, 10000));
    EXPECT_EQ(page->StatusPanel->text(), "Get OK!");
    EXPECT_EQ(page->CB_FilterCtrl->currentText(), "Accept");
    EXPECT_EQ(entries(page->EntryView), QStringList({"1 " + c.a, "2 " + c.b}));
    EXPECT_EQ(page->SlotView->topLevelItemCount(), 16);
    EXPECT_TRUE(page->SlotView->isHidden());

    // Added into slot 16, the last free one, after the mode; the lists are read again.
    page->AddEdit->setText(c.typed);
    Sim.ClearTrace();
    page->Bt_Apply->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return idle(*page) && page->StatusPanel->text() == "Get OK!"; }, 10000));
    EXPECT_EQ(Sim.TraceOf("SET"),
              QStringList({setLine({{c.mode, "1"}}), setLine({{qPrintable(c.slot(16)), c.wire(c.stored)}})}));
    EXPECT_EQ(entries(page->EntryView), QStringList({"1 " + c.a, "2 " + c.b, "3 " + c.stored}));

    // A duplicate, and each malformed address, is refused with its message and nothing is sent.
    std::vector<std::pair<QString, QString>> refused = c.malformed;
    refused.emplace_back(c.typedDuplicate, QLatin1String(c.duplicateBox));
    for (const auto &[input, box] : refused) {
      SCOPED_TRACE(input.toStdString());
      page->AddEdit->setText(input);
      Boxes.clear();
      Sim.ClearTrace();
      page->Bt_Apply->click();
      EXPECT_EQ(BoxTexts(), QStringList{box});
      QTest::qWait(50);
      EXPECT_TRUE(Sim.TraceOf("SET").isEmpty()) << Sim.TraceOf("SET").join('\n').toStdString();
      EXPECT_TRUE(page->Ready);
    }

    // Deleted by writing the empty address into the slot that holds it.
    page->EntryView->setCurrentItem(page->EntryView->topLevelItem(0));
    Sim.ClearTrace();
    page->Bt_Del->click();
    EXPECT_FALSE(page->Bt_Del->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return idle(*page) && page->StatusPanel->text() == "Get OK!"; }, 10000));
    EXPECT_EQ(Sim.TraceOf("SET"), QStringList{setLine({{qPrintable(c.slot(2)), c.wire(c.free)}})});
    EXPECT_EQ(entries(page->EntryView), QStringList({"1 " + c.b, "2 " + c.stored}));

    // A full list refuses a new entry rather than overwrite one; nothing is sent, not even the mode.
    QStringList fill;
    for (int n = 1; n <= 16; ++n) {
      if (n == 5 || n == 16) continue;
      QString v = c.a;
      v.chop(1);
      fill << OidR(qPrintable(c.slot(n))) << c.type << v + QString::number(n % 10);
    }
    ASSERT_EQ(Sim.Set(fill).exitCode, 0);
    if (band) {
      band->setCurrentIndex(1 - c.band);
      ASSERT_TRUE(QTest::qWaitFor([&] { return idle(*page); }, 10000));
      band->setCurrentIndex(c.band);
    } else {
      page.reset(c.make(Main.get()));
      page->FormCreate();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return idle(*page); }, 10000));
    ASSERT_EQ(page->EntryView->topLevelItemCount(), 16);
    page->CB_FilterCtrl->setCurrentIndex(2);
    page->AddEdit->setText(QLatin1String(c.type) == "x" ? QStringLiteral("00aabbccdd99")
                                                        : QStringLiteral("172.16.5.99"));
    Boxes.clear();
    Sim.ClearTrace();
    page->Bt_Apply->click();
    EXPECT_EQ(BoxTexts(), QStringList{"Warning: Reject: The list is full. Delete an entry before adding another."});
    QTest::qWait(50);
    EXPECT_TRUE(Sim.TraceOf("SET").isEmpty()) << Sim.TraceOf("SET").join('\n').toStdString();
    EXPECT_EQ(Sim.Value(OidR(qPrintable(c.mode))), "1");
    EXPECT_TRUE(page->Ready);
  }
}

TEST_F(AclPages, DisableWritesOnlyTheMode) {
  TFM_EthernetFilter page(Main.get());
  page.FormCreate();
  ASSERT_TRUE(QTest::qWaitFor([&] { return idle(page); }, 10000));
  page.Ed_MacAdd->setText("00aabbccdd01");
  page.CB_FilterCtrl->setCurrentIndex(0);
  EXPECT_FALSE(page.Ed_MacAdd->isEnabled());
  Sim.ClearTrace();
  page.Bt_Apply->click();
  EXPECT_EQ(page.StatusPanel->text(), "Set OK!");
  QTest::qWait(50);
  EXPECT_EQ(Sim.TraceOf("SET"), QStringList{setLine({{"3.2.1.1.0", "0"}})});
}

TEST_F(AclPages, AListThatCouldNotBeReadTakesNothing) {
  TFM_WMACACL page(Main.get());
  page.FormCreate();
  ASSERT_TRUE(QTest::qWaitFor([&] { return idle(page); }, 10000));
  // The 802.11g slots go unanswered: the walk of a community the device does not know.
  page.Lists[1].Slots->Request->Security.ReadCommunity = QStringLiteral("unknown");
  page.Lists[1].Slots->Request->Timeout = 20;
  page.CB_Band->setCurrentIndex(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return idle(page); }, 10000));
  EXPECT_NE(page.StatusPanel->text(), "Get OK!");
  EXPECT_FALSE(page.StatusPanel->text().isEmpty());
  EXPECT_TRUE(page.Bt_Apply->isEnabled()) << "the buttons come back after a failed read";
  EXPECT_TRUE(page.CB_Band->isEnabled());
  page.CB_FilterCtrl->setCurrentIndex(1);
  page.Ed_MacAdd->setText("00aabbccdd01");
  Sim.ClearTrace();
  page.Bt_Apply->click();
  EXPECT_EQ(BoxTexts(), QStringList{"Warning: Reject: The list could not be read from the device."});
  QTest::qWait(50);
  EXPECT_TRUE(Sim.TraceOf("SET").isEmpty());
}

TEST_F(AclPages, PartitionWritesTheShownRadioAlone) {
  ASSERT_EQ(Sim.Set({OidR("3.2.4.1.1.1"), "i", "1", OidR("3.2.4.1.2.2"), "i", "1"}).exitCode, 0);
  TFM_WLANPart page(Main.get());
  page.FormCreate();
  EXPECT_EQ(page.windowTitle(), "Advanced \\ WLAN Partition");
  EXPECT_FALSE(page.CB_statconneta->isHidden());
  EXPECT_TRUE(page.CB_statconnetg->isHidden());
  EXPECT_TRUE(page.CB_statconneta->isChecked());
  EXPECT_FALSE(page.CB_WLANAccessa->isChecked());
  EXPECT_TRUE(page.BT_Apply->isEnabled());

  page.CB_Wband->setCurrentIndex(1);
  EXPECT_TRUE(page.CB_statconneta->isHidden());
  EXPECT_FALSE(page.CB_WLANAccessg->isHidden());
  EXPECT_TRUE(page.CB_WLANAccessg->isChecked());
  EXPECT_FALSE(page.CB_statconnetg->isChecked());

  // Unchecking Ethernet to WLAN access warns what it blocks; checking it does not.
  page.CB_WLANAccessg->click();
  EXPECT_EQ(BoxTexts(),
            QStringList{"Warning: AP will block all multicast/broadcasts from Ethernet to Wireless,except DHCP's!"});
  EXPECT_FALSE(page.CB_WLANAccessg->isChecked());
  page.CB_StationConnectg->click();
  EXPECT_EQ(Boxes.size(), 1u);

  Sim.ClearTrace();
  page.BT_Apply->click();
  EXPECT_EQ(page.StatusBar->currentMessage(), "Setting OK!");
  EXPECT_EQ(Sim.TraceOf("SET"),
            QStringList{setLine({{"3.2.4.1.1.2", "0"}, {"3.2.4.1.2.2", "0"}, {"3.2.4.1.3.2", "1"}})});
  EXPECT_EQ(Sim.Value(OidR("3.2.4.1.1.1")), "1") << "the other radio is left as it is";

  page.CB_Wband->setCurrentIndex(0);
  EXPECT_TRUE(page.CB_statconneta->isChecked());
  page.CB_statconneta->click();
  Sim.ClearTrace();
  page.BT_Apply->click();
  EXPECT_EQ(Sim.TraceOf("SET"),
            QStringList{setLine({{"3.2.4.1.1.1", "0"}, {"3.2.4.1.2.1", "0"}, {"3.2.4.1.3.1", "0"}})});
}

namespace {
class AclPagesSilentDevice : public PageFixture {
protected:
  AclPagesSilentDevice() : PageFixture({"--silent"}) {}
  ShortTimeout Quick{20};
};
}  // namespace

TEST_F(AclPagesSilentDevice, PagesComeBackWithTheErrorAndWriteNothing) {
  TFM_WMACACL acl(Main.get());
  acl.FormCreate();
  ASSERT_TRUE(QTest::qWaitFor([&] { return idle(acl); }, 10000));
  EXPECT_FALSE(acl.StatusPanel->text().isEmpty());
  EXPECT_NE(acl.StatusPanel->text(), "Get OK!");
  EXPECT_TRUE(acl.CB_Band->isEnabled());
  EXPECT_EQ(acl.CB_FilterCtrl->currentIndex(), -1);
  acl.Ed_MacAdd->setText("00aabbccdd01");
  // No mode was read: there is nothing to write. (A silent unit traces nothing: a write that was tried
  // would show in the status, as its time-out.)
  const QString status = acl.StatusPanel->text();
  acl.Bt_ApplyClick();
  EXPECT_TRUE(acl.Ready);
  EXPECT_EQ(acl.StatusPanel->text(), status) << "no write was tried";
  EXPECT_TRUE(Boxes.empty());

  TFM_WLANPart part(Main.get());
  part.FormCreate();
  EXPECT_FALSE(part.BT_Apply->isEnabled()) << "values never read are not written back";
  EXPECT_FALSE(part.StatusBar->currentMessage().isEmpty());
}
