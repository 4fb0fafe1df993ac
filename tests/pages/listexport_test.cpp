// Every list the operator can see on any page of the menu, in any of its states, copies and saves
// as CSV: lists bound to a request get it from the binding, lists a page fills itself must offer it.
#include <QDialog>
#include <QLineEdit>
#include <QTreeWidget>

#include "PageFixture.h"
#include "PageMenu.h"
#include "VxListViewCsv.h"

using ListExport = PageFixture;

TEST_F(ListExport, EveryShownListOfEveryPageOffersCsv) {
  int lists = 0;
  for (const VxPageEntry &e : PageEntries()) {
    if (!e.Create) continue;
    SCOPED_TRACE(e.Title);
    QDialog *page = e.Create(e.OwnedByMainWindow ? Main.get() : nullptr, {});
    // Hidden ones too: a page shows some lists only in some states (the administrator's address
    // ranges when the unit supports them), and those must offer it as well.
    for (QTreeWidget *view : page->findChildren<QTreeWidget *>()) {
      ++lists;
      const VxListViewCsv *csv = view->findChild<VxListViewCsv *>(QString(), Qt::FindDirectChildrenOnly);
      ASSERT_TRUE(csv) << view->objectName().toStdString();
      EXPECT_EQ(view->contextMenuPolicy(), Qt::ActionsContextMenu) << view->objectName().toStdString();
      EXPECT_TRUE(view->actions().contains(csv->CopyAction) && view->actions().contains(csv->SaveAction));
    }
    delete page;
  }
  EXPECT_GE(lists, 3);
}
