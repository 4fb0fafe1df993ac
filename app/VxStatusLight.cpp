/*
 * A 14-pixel round light that mirrors its colour and blink flag into its accessible description
 * and tooltip on every change. The blinking itself is driven from outside by calling Toggle.
 */
#include "VxStatusLight.h"

#include <QPainter>

const QColor VxStatusLight::Off(0, 0, 0);
const QColor VxStatusLight::On(0x00, 0xFF, 0x00);

VxStatusLight::VxStatusLight(const QString &what_, QWidget *parent) : QWidget(parent), what(what_) {
  setFixedSize(14, 14);
  setAttribute(Qt::WA_TranslucentBackground);
  describe();
}

void VxStatusLight::SetColor(const QColor &c) {
  // An unchanged colour returns early, so repeated poll results cause no repaint and no text
  // update.
  if (color == c) return;
  color = c;
  describe();
  update();
}

void VxStatusLight::SetBlinking(bool b) {
  // Only the description changes; the colour is untouched, so no repaint is requested.
  blink = b;
  describe();
}

// Any colour other than Off, not only On, turns the light Off.
void VxStatusLight::Toggle() { SetColor(color == Off ? On : Off); }

void VxStatusLight::describe() {
  setAccessibleName(what);
  setAccessibleDescription(QStringLiteral("%1 light %2%3").arg(what, IsOn() ? QStringLiteral("on") : QStringLiteral("off"),
                                                              blink ? QStringLiteral(", blinking") : QString()));
  setToolTip(accessibleDescription());
}

void VxStatusLight::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.setBrush(color);
  p.drawEllipse(rect().adjusted(1, 1, -1, -1));
}
