#pragma once
// A chart of values over the last minutes: time along the bottom, one line per named series on a
// left value axis and, when given, a right one. Points older than the span fall away.
#include <QChartView>
#include <QString>
#include <map>

class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

class VxLiveChart : public QChartView {
  Q_OBJECT

public:
  // `leftFromZero`: the left axis starts at 0 (rates); otherwise it hugs the values (temperatures).
  VxLiveChart(const QString &leftTitle, bool leftFromZero, QWidget *parent);

  // A right axis with a fixed range, for series that measure something else.
  void AddRightAxis(const QString &title, double min, double max);
  // Appends a point at `time` (milliseconds since the epoch) to the series called `name`, made on
  // first use on the left or the right axis.
  void Append(const QString &name, qint64 time, double value, bool right = false);
  // The series called `name`, or null.
  QLineSeries *Series(const QString &name) const;

  int SpanSeconds = 300;

private:
  void Rescale(qint64 now);

  QDateTimeAxis *TimeAxis;
  QValueAxis *LeftAxis;
  QValueAxis *RightAxis = nullptr;
  bool LeftFromZero;
  qint64 Started;  // when the chart was opened
  std::map<QString, QLineSeries *> Lines;
  std::map<QString, bool> OnRight;
};
