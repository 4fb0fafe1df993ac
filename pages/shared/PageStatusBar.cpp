/*
 * Creates a page's status bar. When panel is given, it also adds a stretching label named
 * StatusPanel and hands it back through panel.
 */
#include "PageStatusBar.h"

#include <QLabel>
#include <QStatusBar>

QStatusBar *NewPageStatusBar(QWidget *page, const char *name, QLabel **panel) {
  auto *bar = new QStatusBar(page);
  bar->setObjectName(QString::fromLatin1(name));
  bar->setSizeGripEnabled(false);
  if (panel) {
    *panel = new QLabel(bar);
    (*panel)->setObjectName(QStringLiteral("StatusPanel"));
    (*panel)->setMinimumWidth(50);
    bar->addWidget(*panel, 1);
  }
  return bar;
}
