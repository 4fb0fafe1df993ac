#pragma once
// A list-view binding that numbers its rows and leaves out rows whose filter column holds FilterText.
#include "VxSNMPRequest2Edits.h"

class New_req2Edit : public VxSNMPRequest2Edits {
public:
  explicit New_req2Edit(QWidget *form) : VxSNMPRequest2Edits(form) {}
  ~New_req2Edit() override { BeginDestroy(); }

  int32_t RowNumber = 1;
  QString FilterText = QStringLiteral("0");
  int FilterIndex = 1;

protected:
  void DoValueReceived() override;
  virtual void AddRow();
};
