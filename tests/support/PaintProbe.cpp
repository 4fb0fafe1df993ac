/*
 * A worker thread posts poke events that the user-interface thread turns into repaints and OnPoke
 * calls; each paint stores its time, and LongestGap finds the longest stall between them.
 * SilentDevice counts datagrams only when Received drains its socket.
 */
#include "PaintProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QNetworkDatagram>
#include <algorithm>
#include <chrono>

namespace {
const QEvent::Type kPoke = QEvent::Type(QEvent::User + 17);
}

PaintProbe::PaintProbe() {
  resize(120, 40);
  Clock.start();
}

PaintProbe::~PaintProbe() { StopPoking(); }

void PaintProbe::StartPoking(int everyMs) {
  // Joining any earlier worker first means the assignment below never replaces a joinable thread.
  StopPoking();
  Poking = true;
  Worker = std::thread([this, everyMs] {
    while (Poking) {
      QCoreApplication::postEvent(this, new QEvent(kPoke));
      std::this_thread::sleep_for(std::chrono::milliseconds(everyMs));
    }
  });
}

void PaintProbe::StopPoking() {
  Poking = false;
  if (Worker.joinable()) Worker.join();
  QCoreApplication::removePostedEvents(this, kPoke);
}

bool PaintProbe::event(QEvent *e) {
  if (e->type() != kPoke) return QWidget::event(e);
  update();
  if (OnPoke) OnPoke();
  return true;
}

void PaintProbe::paintEvent(QPaintEvent *) { Paints.push_back(Clock.elapsed()); }

qint64 PaintProbe::LongestGap(qint64 fromMs, qint64 toMs) const {
  qint64 last = fromMs, longest = 0;
  for (qint64 t : Paints) {
    if (t < fromMs || t > toMs) continue;
    longest = std::max(longest, t - last);
    last = t;
  }
  // Paints only grows in time order, so paints at 30 and 80 within [0, 100] give gaps of 30, 50
  // and 20, and the result is 50.
  return std::max(longest, toMs - last);
}

SilentDevice::SilentDevice() { Socket.bind(QHostAddress::LocalHost, 0); }

int SilentDevice::Received() {
  while (Socket.hasPendingDatagrams()) {
    Socket.receiveDatagram();
    ++Count;
  }
  return Count;
}
