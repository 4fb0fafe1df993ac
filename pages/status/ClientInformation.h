#pragma once
// Status \ Client Information: the wireless clients associated with either radio.
#include "status/StationListPage.h"

class TClientInformation : public TStationListPage {
  Q_OBJECT

public:
  explicit TClientInformation(QWidget *parent = nullptr);

  void FormCreate();

  QTimer *Timer2;            // the firmware check, every second
  bool Unsupported = false;  // the page closed itself: the firmware lacks the client list
  int Countdown = 0;

  QStringList UserRow(const QStringList &raw) const override;

public slots:
  void Timer2Timer();

protected:
  bool FormCloseQuery() override;
  void showEvent(QShowEvent *event) override;
};
