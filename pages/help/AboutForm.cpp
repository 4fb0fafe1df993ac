#include "AboutForm.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "shared/ProductNames.h"

TAboutForm::TAboutForm(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutForm"));
  setWindowTitle(QStringLiteral("Help \\ About"));

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  const QIcon icon = QApplication::windowIcon();
  if (!icon.isNull()) Image1->setPixmap(icon.pixmap(48, 48));
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2 = new QLabel(QStringLiteral("Release Version:"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  La_FwVer = new QLabel(QStringLiteral("v3.20"), this);
  La_FwVer->setObjectName(QStringLiteral("La_FwVer"));
  Label4 = new QLabel(QStringLiteral("R07(2008/7/31)"), this);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setVisible(false);
  BT_Ok = new QPushButton(QStringLiteral("OK"), this);
  BT_Ok->setObjectName(QStringLiteral("BT_Ok"));
  BT_Ok->setDefault(true);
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
  return QDialog::eventFilter(watched, event);
}

void TAboutForm::BT_OkKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  const Qt::KeyboardModifiers both = Qt::ShiftModifier | Qt::AltModifier;
  if (key == Qt::Key_F3 && (modifiers & both) == both) Label4->setVisible(true);
}
