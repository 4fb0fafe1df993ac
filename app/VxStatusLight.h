#pragma once
// One round status light painted over the banner. Its state is also told as text (accessible name),
// so nobody depends on telling green from black.
#include <QColor>
#include <QWidget>

class VxStatusLight : public QWidget {
  Q_OBJECT

public:
  static const QColor Off;  // black
  static const QColor On;   // lime green

  VxStatusLight(const QString &what, QWidget *parent = nullptr);

  QColor Color() const { return color; }
  void SetColor(const QColor &c);
  bool Blinking() const { return blink; }  // the tag of the light: 1 = blinking
  void SetBlinking(bool b);
  void Toggle();  // black becomes lime green, any other colour black
  bool IsOn() const { return color == On; }

protected:
  void paintEvent(QPaintEvent *) override;

private:
  void describe();
  QString what;
  QColor color = Off;
  bool blink = false;
};
