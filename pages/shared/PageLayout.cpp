/*
 * Lays pages out from grids, blocks, button rows and a column, and gives line edits a read-only
 * look and a typing limit. Block tags its widget with a property that VxGrid's constructor reads
 * to drop the margins, so the block must exist before its grid. A typing limit is a validator
 * parented to the edit, recognised later by its type.
 */
#include "PageLayout.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <QVBoxLayout>

namespace {
const char *const kBlock = "vxBlock";
}  // namespace

VxGrid::VxGrid(QWidget *owner) : Owner(owner), Layout(new QGridLayout(owner)) {
  // A block lies within its page's margins; a group box or tab keeps its own.
  if (owner->property(kBlock).toBool()) Layout->setContentsMargins(0, 0, 0, 0);
}

QLabel *VxGrid::Text(const QString &caption) { return new QLabel(caption, Owner); }

VxGrid &VxGrid::Row(std::initializer_list<VxCell> cells) {
  int column = 0;
  for (const VxCell &c : cells) {
    if (c.Widget) Layout->addWidget(c.Widget, Rows, column, 1, c.Span);
    // The column advances even for an empty cell: Row({a, {b, 2}, c}) puts a in column 0, b across
    // 1 and 2, and c in 3.
    column += c.Span;
  }
  ++Rows;
  return *this;
}

QWidget *Block(QWidget *page) {
  auto *block = new QWidget(page);
  block->setProperty(kBlock, true);
  return block;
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
    // Parts that are neither layouts nor widgets are skipped.
    if (auto *layout = qobject_cast<QLayout *>(part))
      column->addLayout(layout);
    else if (auto *widget = qobject_cast<QWidget *>(part))
      column->addWidget(widget);
  }
  if (fixed) column->setSizeConstraint(QLayout::SetFixedSize);
  return column;
}

void Hide(std::initializer_list<QWidget *> widgets) {
  for (QWidget *w : widgets) w->setVisible(false);
}

void SetReadOnlyLook(QLineEdit *edit, bool readOnly) {
  edit->setReadOnly(readOnly);
  QPalette p = edit->palette();
  const QPalette standard = QApplication::palette(edit);
  // A read-only edit takes the standard Button colour as its base; an editable one gets the
  // standard Base back.
  p.setColor(QPalette::Base, standard.color(readOnly ? QPalette::Button : QPalette::Base));
  edit->setPalette(p);
}

namespace {
// Refuses typing beyond the limit, but lets a longer text that was put in be shortened.
class TypingLimitValidator : public QValidator {
public:
  TypingLimitValidator(QLineEdit *edit, int length) : QValidator(edit), Edit(edit), Length(length) {}
  State validate(QString &input, int &) const override {
    if (input.size() <= Length) return Acceptable;
    // With Length 5 and an 8-character text, deleting down to 7 is Intermediate, while typing up
    // to 9 is Invalid.
    return input.size() < Edit->text().size() ? Intermediate : Invalid;
  }
  QLineEdit *Edit;
  int Length;
};
}  // namespace

void SetTypingLimit(QLineEdit *edit, int length) {
  // Setting the same limit again changes nothing. Otherwise the old validator is deleted only
  // after the new one is in place, whatever its type.
  if (TypingLimit(edit) == length) return;
  const QValidator *old = edit->validator();
  edit->setValidator(length > 0 ? new TypingLimitValidator(edit, length) : nullptr);
  delete old;
}

int TypingLimit(const QLineEdit *edit) {
  const auto *v = dynamic_cast<const TypingLimitValidator *>(edit->validator());
  return v ? v->Length : 0;
}
