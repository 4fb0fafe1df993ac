/*
 * Thin helpers over widget calls. SelectText falls back only when no item has exactly the given
 * text.
 */
#include "ControlState.h"

#include <QComboBox>

void Offer(QComboBox *box, const QStringList &items) {
  box->clear();
  box->addItems(items);
}

void SelectText(QComboBox *box, const QString &text, int fallback) {
  const int i = box->findText(text);
  box->setCurrentIndex(i >= 0 ? i : fallback);
}

void SetEnabled(std::initializer_list<QWidget *> widgets, bool enabled) {
  for (QWidget *w : widgets) w->setEnabled(enabled);
}
