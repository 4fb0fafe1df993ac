#pragma once
// Status \ WDS Information: the WDS partner stations of both radios.
#include "status/StationListPage.h"

class TFM_WdsInfo : public TStationListPage {
  Q_OBJECT

public:
  explicit TFM_WdsInfo(QWidget *parent = nullptr);

  QStringList UserRow(const QStringList &raw) const override;
};
