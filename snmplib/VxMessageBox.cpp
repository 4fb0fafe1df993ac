/*
 * Routes message boxes through Show. When a test handler is installed, it receives the call's
 * arguments and its int answer is returned instead of a box being shown. Otherwise a plain-text
 * QMessageBox is run modally.
 */
#include "VxMessageBox.h"

#include <utility>

namespace {

VxMessageBox::Handler &testHandler() {
  static VxMessageBox::Handler handler;
  return handler;
}

}  // namespace

int VxMessageBox::Show(QWidget *parent, const QString &text, const QString &title, QMessageBox::Icon icon,
                       QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
  if (const Handler &h = testHandler()) {
    // A copy, so that a handler may replace itself while it answers.
    const Handler answer = h;
    return answer(VxMessageBoxCall{parent, text, title, icon, buttons, defaultButton});
  }
  QMessageBox box(icon, title, text, buttons, parent);
  // Plain text keeps Qt from reading markup in the message or title.
  box.setTextFormat(Qt::PlainText);
  if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
  return box.exec();
}

void VxMessageBox::SetTestHandler(Handler handler) { testHandler() = std::move(handler); }

void VxMessageBox::ClearTestHandler() { testHandler() = nullptr; }
