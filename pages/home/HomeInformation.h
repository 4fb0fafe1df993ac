#pragma once
// Home \ Information: model, time, up time, firmware version and address of the device, read once.
#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QStatusBar;
class VxSNMPRequest2Edits;

class TFM_HomeInformation : public QDialog {
  Q_OBJECT

public:
  explicit TFM_HomeInformation(QWidget *parent = nullptr);
  ~TFM_HomeInformation() override;

  // Builds the request, binds the five edits and reads them.
  void FormCreate();

  QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
  QLineEdit *edtmodelname;
  QLineEdit *edtsystemtime;
  QLineEdit *edtuptime;
  QLineEdit *edtfirmversion;
  QLineEdit *edtIPaddress;
  QStatusBar *StatusBar1;

  std::unique_ptr<VxSNMPRequest2Edits> InfoRequest;
};
