#pragma once
// Help \ About: the module's name and release. No device traffic.
#include <QDialog>

class QLabel;
class QPushButton;

class TAboutForm : public QDialog {
  Q_OBJECT

public:
  explicit TAboutForm(QWidget *parent = nullptr);

  void FormCreate();

  QLabel *Image1;
  QLabel *Label1;
  QLabel *Label2;
  QLabel *La_FwVer;
  QLabel *Label4;
  QPushButton *BT_Ok;

public slots:
  void BT_OkClick();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // Shift+Alt+F3 on the OK button shows the build label.
  void BT_OkKeyDown(int key, Qt::KeyboardModifiers modifiers);
};
