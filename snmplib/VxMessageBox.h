#pragma once
// The one place that shows message boxes, so that tests can answer them.
#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

struct VxMessageBoxCall {
  QWidget *Parent = nullptr;
  QString Text;
  QString Title;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons Buttons = QMessageBox::Ok;
  QMessageBox::StandardButton DefaultButton = QMessageBox::NoButton;
};

class VxMessageBox {
public:
  using Handler = std::function<int(const VxMessageBoxCall &)>;

  // Shows a modal box and returns the button pressed (a QMessageBox::StandardButton),
  // or whatever the test handler answers when one is installed.
  static int Show(QWidget *parent, const QString &text, const QString &title, QMessageBox::Icon icon,
                  QMessageBox::StandardButtons buttons,
                  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

  static void SetTestHandler(Handler handler);
  static void ClearTestHandler();
};
