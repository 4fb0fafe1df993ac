#pragma once
// The menu of pages: where each entry sits, its caption, the page it opens and that page's title.
#include <QDialog>
#include <vector>

struct VxPageEntry {
  const char *Menu;     // "Advanced>Filters"
  const char *Item;     // action object name
  const char *Caption;
  const char *Title;    // the page's window title
  QDialog *(*Create)(QWidget *owner);  // null while the page is not built
  bool OwnedByMainWindow;
};

const std::vector<VxPageEntry> &PageEntries();
