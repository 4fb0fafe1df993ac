#include "PageLayout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

VxGrid::VxGrid(QWidget *owner) : Owner(owner), Layout(new QGridLayout(owner)) {}

QLabel *VxGrid::Text(const QString &caption) { return new QLabel(caption, Owner); }

VxGrid &VxGrid::Row(std::initializer_list<QWidget *> cells) {
  int column = 0;
  for (QWidget *w : cells) {
    if (w) Layout->addWidget(w, Rows, column);
    ++column;
  }
  ++Rows;
  return *this;
}

VxGrid &VxGrid::Wide(QWidget *widget, int column, int span) {
  Layout->addWidget(widget, Rows++, column, 1, span);
  return *this;
}

QBoxLayout *ButtonRow(std::initializer_list<QPushButton *> buttons) {
  auto *row = new QHBoxLayout;
  row->addStretch();
  for (QPushButton *b : buttons) row->addWidget(b);
  return row;
}

QBoxLayout *PageColumn(QWidget *page, std::initializer_list<QObject *> parts, bool fixed) {
  auto *column = new QVBoxLayout(page);
  for (QObject *part : parts) {
    if (auto *layout = qobject_cast<QLayout *>(part)) column->addLayout(layout);
    else if (auto *widget = qobject_cast<QWidget *>(part)) column->addWidget(widget);
  }
  if (fixed) column->setSizeConstraint(QLayout::SetFixedSize);
  return column;
}

void Hide(std::initializer_list<QWidget *> widgets) {
  for (QWidget *w : widgets) w->setVisible(false);
}
