#pragma once
// The menu of pages: where each entry sits, its caption, the page it opens and that page's title.
#include <QDialog>
#include <functional>
#include <vector>

// Runs between a page's construction and its first reads, for a caller that sets the page's own
// fields first (its time-outs, the port of its TFTP server).
using VxPageSetUp = std::function<void(QDialog *page)>;

struct VxPageEntry {
  const char *Menu;  // "Advanced>Filters"
  const char *Item;  // action object name
  const char *Caption;
  const char *Title;                                             // the page's window title
  QDialog *(*Create)(QWidget *owner, const VxPageSetUp &setUp);  // null while the page is not built
  bool OwnedByMainWindow;
};

const std::vector<VxPageEntry> &PageEntries();
// The entry whose page has this window title; null when there is none.
const VxPageEntry *PageEntryTitled(const QString &title);
