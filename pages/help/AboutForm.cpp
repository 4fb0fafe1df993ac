/*
 * Lays out the product icon, the name line, the release label and OK in a grid. FormCreate fills
 * in the name afterwards, so the caller must call it. The build label starts hidden, and only a
 * key press on OK, caught by eventFilter, can show it. OK accepts the dialog.
 */
#include "AboutForm.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "shared/PageLayout.h"
#include "shared/ProductIcon.h"
#include "shared/ProductNames.h"

TAboutForm::TAboutForm(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutForm"));
  setWindowTitle(QStringLiteral("Help \\ About"));

  Make(Image1, this, "Image1");
  Image1->setPixmap(ProductIcon().pixmap(64, 64));
  Make(Label1, this, "Label1");
  Make(Label2, this, "Label2", "Release Version:");
  Make(La_FwVer, this, "La_FwVer", "v3.20");
  Hide({Make(Label4, this, "Label4", "R07(2008/7/31)")});
  Make(BT_Ok, this, "BT_Ok", "OK")->setDefault(true);
  // The filter lets the dialog see key presses that go to OK.
  BT_Ok->installEventFilter(this);
  connect(BT_Ok, &QPushButton::clicked, this, &TAboutForm::BT_OkClick);

  auto *grid = new QGridLayout(this);
  grid->addWidget(Image1, 0, 0, 3, 1);
  grid->addWidget(Label1, 0, 1, 1, 2);
  grid->addWidget(Label2, 1, 1);
  grid->addWidget(La_FwVer, 1, 2);
  grid->addWidget(Label4, 2, 1, 1, 2);
  grid->addWidget(BT_Ok, 3, 0, 1, 3, Qt::AlignHCenter);
}

void TAboutForm::FormCreate() { Label1->setText(kModelName + QStringLiteral(" Management Module")); }

void TAboutForm::BT_OkClick() { accept(); }

bool TAboutForm::eventFilter(QObject *watched, QEvent *event) {
  if (watched == BT_Ok && event->type() == QEvent::KeyPress) {
    auto *key = static_cast<QKeyEvent *>(event);
    BT_OkKeyDown(key->key(), key->modifiers());
  }
  // The event is passed on either way, so OK still reacts to its keys as usual.
  return QDialog::eventFilter(watched, event);
}

void TAboutForm::BT_OkKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  const Qt::KeyboardModifiers both = Qt::ShiftModifier | Qt::AltModifier;
  // Only Shift and Alt are tested, so other modifiers held as well still count, and
  // Ctrl+Shift+Alt+F3 also shows the label.
  if (key == Qt::Key_F3 && (modifiers & both) == both) Label4->setVisible(true);
}
