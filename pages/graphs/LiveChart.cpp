/*
 * Keeps one line series per name, made on its first Append and kept in Lines, while OnRight
 * records which axis it took. Every Append rescales: points older than SpanSeconds are removed,
 * the time axis is set to the span, and the left axis is fitted to the left-hand series only. The
 * right axis keeps the range AddRightAxis gave it. AddRightAxis must come before the Appends that
 * want it, because a series asking for the right side before then stays on the left for good.
 */
#include "LiveChart.h"

#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

VxLiveChart::VxLiveChart(const QString &leftTitle, bool leftFromZero, QWidget *parent)
    : QChartView(new QChart, parent), LeftFromZero(leftFromZero), Started(QDateTime::currentMSecsSinceEpoch()) {
  setRenderHint(QPainter::Antialiasing);
  chart()->legend()->setAlignment(Qt::AlignBottom);
  TimeAxis = new QDateTimeAxis(chart());
  TimeAxis->setFormat(QStringLiteral("hh:mm:ss"));
  TimeAxis->setTitleText(QStringLiteral("Time"));
  LeftAxis = new QValueAxis(chart());
  LeftAxis->setTitleText(leftTitle);
  LeftAxis->setLabelFormat(QStringLiteral("%.0f"));
  chart()->addAxis(TimeAxis, Qt::AlignBottom);
  chart()->addAxis(LeftAxis, Qt::AlignLeft);
  Rescale(Started);
}

void VxLiveChart::AddRightAxis(const QString &title, double min, double max) {
  RightAxis = new QValueAxis(chart());
  RightAxis->setTitleText(title);
  RightAxis->setRange(min, max);
  RightAxis->setLabelFormat(QStringLiteral("%.0f"));
  chart()->addAxis(RightAxis, Qt::AlignRight);
}

QLineSeries *VxLiveChart::Series(const QString &name) const {
  const auto it = Lines.find(name);
  return it == Lines.end() ? nullptr : it->second;
}

void VxLiveChart::Append(const QString &name, qint64 time, double value, bool right) {
  QLineSeries *line = Series(name);
  if (!line) {
    line = new QLineSeries(chart());
    line->setName(name);
    chart()->addSeries(line);
    line->attachAxis(TimeAxis);
    // With no right axis yet, a series asking for the right one goes on the left and is counted as
    // a left series.
    line->attachAxis(right && RightAxis ? RightAxis : LeftAxis);
    Lines[name] = line;
    OnRight[name] = right && RightAxis;
  }
  line->append(double(time), value);
  Rescale(time);
}

void VxLiveChart::Rescale(qint64 now) {
  // The lines start at the left edge and grow for the first minute; past the span they scroll.
  const qint64 from = std::max(now - qint64(SpanSeconds) * 1000, Started);
  // With SpanSeconds 300, 20 s after opening gives from = Started and to = Started + 60 s. At 400
  // s it gives from = now − 300 s and to = now.
  const qint64 to = std::max(now, from + 60000);
  double low = 0, high = 0;
  bool any = false;
  for (auto &[name, line] : Lines) {
    // Points that left the span are dropped, so that a window left open does not grow.
    int old = 0;
    while (old < line->count() && line->at(old).x() < double(from)) ++old;
    if (old > 0) line->removePoints(0, old);
    // Right-hand series are trimmed too, but they never affect the left axis range.
    if (OnRight[name]) continue;
    for (const QPointF &p : line->points()) {
      low = any ? std::min(low, p.y()) : p.y();
      high = any ? std::max(high, p.y()) : p.y();
      any = true;
    }
  }
  TimeAxis->setRange(QDateTime::fromMSecsSinceEpoch(from), QDateTime::fromMSecsSinceEpoch(to));
  if (LeftFromZero) {
    // The top sits 10% above the highest value, rounded up: 45.2 gives 0 to 50. With no positive
    // value the range is 0 to 1.
    LeftAxis->setRange(0, any && high > 0 ? std::ceil(high * 1.1) : 1);
  } else if (any) {
    // The axis leaves two units of margin on each side: values from 31.4 to 36.8 give 29 to 39.
    LeftAxis->setRange(std::floor(low) - 2, std::ceil(high) + 2);
  } else {
    // This is the range before any left-hand point exists.
    LeftAxis->setRange(0, 50);
  }
}
