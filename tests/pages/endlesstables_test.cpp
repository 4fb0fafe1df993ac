// A device whose tables never end, page by page: every page that reads a table closes while the
// table is read (Escape or the window manager's close), the walk ending with the window, and
// nothing of the device's answers reaches the page once it is gone.
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "PageFixture.h"
#include "advanced/DHCP.h"
#include "advanced/EthernetFilter.h"
#include "advanced/RogueForm.h"
#include "tool/Admin.h"

namespace {

// A page made and created: its reads under way.
template <class Page> QDialog *opened(QWidget *main) {
  auto *page = new Page(main);
  page->FormCreate();
  return page;
}

class EndlessTables : public PageFixture {
protected:
  EndlessTables()
      : PageFixture({"--endless-table", OidR("3.2.1.2.1"), "--endless-table", OidR("3.7.3.1.1"), "--endless-table",
                     OidR("3.7.4.1.1"), "--endless-table", OidR("4.1.10.1"), "--endless-table", OidR("3.6.4.2.2.1")}) {}
};

}  // namespace

TEST_F(EndlessTables, EveryPageThatReadsATableClosesWhileItIsRead) {
  struct Case {
    const char *name;
    QDialog *(*open)(QWidget *main);
    std::function<QTreeWidget *(QDialog *)> list;  // a list the endless table fills
  };
  const Case cases[] = {
      {"Ethernet MAC ACL",
       opened<TFM_EthernetFilter>,
       [](QDialog *p) { return static_cast<TFM_EthernetFilter *>(p)->SlotView; }},
      {"DHCP server",
       opened<TFM_DHCP>,
       [](QDialog *p) { return static_cast<TFM_DHCP *>(p)->LV_StaticPoolSet; }},
      {"Administrator settings",
       opened<TFM_Admin>,
       [](QDialog *p) { return static_cast<TFM_Admin *>(p)->ListView_IpRange; }},
      {"Rogue AP",
       opened<TFM_RogueForm>,
       [](QDialog *p) { return static_cast<TFM_RogueForm *>(p)->AP_ListView; }},
  };
  Main->MainStatusPanel->setText("Ready. ");  // a device that answers: pages that wait for one do
  for (const Case &c : cases) {
    for (bool escape : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (escape ? ", Escape" : ", close"));
      std::unique_ptr<QDialog> page(c.open(Main.get()));
      page->show();
      QTreeWidget *list = c.list(page.get());
      ASSERT_TRUE(QTest::qWaitFor([&] { return list->topLevelItemCount() > 5; }, 10000));
      if (escape)
        QTest::keyClick(page.get(), Qt::Key_Escape);
      else
        page->close();
      EXPECT_FALSE(page->isVisible());
      EXPECT_TRUE(Boxes.empty()) << BoxTexts().join('\n').toStdString();
      QElapsedTimer gone;
      gone.start();
      page.reset();
      EXPECT_LT(gone.elapsed(), 1000) << "no walk is waited for";
    }
  }
}
