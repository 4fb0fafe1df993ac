#pragma once
// Status \ Indication: the access point's temperature and, for each radio in a WDS mode, the
// signal strength of up to eight WDS partners. The partners are read once while the page is
// created; the temperature every second. Graph opens the live temperature and signal graph.
#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTimer;
class QTreeWidget;
class VxSNMPRequest2Controls;
class VxSNMPRequest2Edits;
struct VxSNMPError;
struct VxSNMPVarDefStatic;

// Where the window's parts go for one combination of radio modes and partner counts.
struct VxIndicationLayout {
  bool ShowA;
  int HeightA;
  bool ShowG;
  int TopG;
  int HeightG;
  int WindowHeight;  // the status bar docks at its bottom
  bool operator==(const VxIndicationLayout &) const = default;
};

// The seven controls of one partner slot.
struct VxRssiSlot {
  QLabel *Caption;  // "MAC1:" .. "MAC8:"
  QLabel *Mac;      // LA_MACa1 .. / LA_MACg1 ..
  QProgressBar *Bar;
  QLabel *Zero;     // "0%"
  QLabel *Hundred;  // "100%"
  QLabel *Value;    // LA_RSSIIndicationa1 .. / LA_RSSIIndicationg1 ..
  QLabel *Percent;  // "%"
};

class TFM_Indication : public QDialog {
  Q_OBJECT

public:
  static constexpr int kWidth = 524;
  static constexpr int kDesignedHeight = 552;
  static const QString kNoTemperature;

  explicit TFM_Indication(QWidget *parent = nullptr);
  ~TFM_Indication() override;

  // Reads temperature, radio modes and partners, fills the slots and lays out the window.
  void FormCreate();

  // The layout for the modes' selected indexes (0 "Access Point", anything else a WDS mode, -1
  // none) and the numbers of partner rows of each radio.
  static VxIndicationLayout Layout(int modeA, int modeG, int rowsA, int rowsG);
  // A temperature value as degrees Celsius; false when the value is no number.
  static bool Celsius(const QString &value, int &celsius);
  static int Fahrenheit(int celsius);  // truncated toward zero, as the device's own display does
  // The slot of a partner row (caption = radio, then index, band, MAC, signal): group 0 for
  // 802.11a, 1 for 802.11g, and slot 1 to 8; false when the row fills no slot.
  static bool SlotOf(const QStringList &row, int &group, int &slot);

  QGroupBox *GroupBox1;  // "Indication "
  QProgressBar *ProgressBar1;
  QLabel *LA_Tempteration;
  QLabel *LA_TemperationH;
  QPushButton *Bt_Graph;
  QGroupBox *GroupBox2;  // 802.11a partners
  QGroupBox *GroupBox3;  // 802.11g partners
  VxRssiSlot SlotsA[8];
  VxRssiSlot SlotsG[8];
  QStatusBar *StatusBar1;
  QComboBox *ED_APModeComboBox_a;
  QComboBox *ED_APModeComboBox_g;
  QComboBox *ED_wdsGetComboBoxa;
  QComboBox *ED_wdsGetComboBoxg;
  QTreeWidget *LV_Wds;
  QTimer *Timer1;

  std::unique_ptr<VxSNMPRequest2Edits> TemperatureRequest;
  std::unique_ptr<VxSNMPRequest2Edits> ModeRequest;
  std::unique_ptr<VxSNMPRequest2Edits> TriggerRequest;
  std::unique_ptr<VxSNMPRequest2Edits> LinksRequest;
  QPointer<QDialog> Graph;  // TFM_IndicationGraph, from the graph plugin

  bool CloseFlag = true;  // false while the first temperature read is outstanding

public slots:
  void Timer1Timer();
  void Bt_GraphClick();

protected:
  void showEvent(QShowEvent *event) override;    // FormShow
  void closeEvent(QCloseEvent *event) override;  // FormCloseQuery
  void reject() override;
  void resizeEvent(QResizeEvent *event) override;  // the status bar stays docked at the bottom

private:
  void BuildTemperatureGroup();
  QGroupBox *BuildSlotGroup(const char *name, const QString &caption, int top, QChar radio, VxRssiSlot *partners);
  void OnEndingGet(VxSNMPRequest2Controls *sender, const VxSNMPError &result);
  void ShowNoTemperature(const QString &why);
  void FillSlots();
  void ApplyLayout();
  void DockStatusBar();
  bool FormCloseQuery();
  void ShowStatus();
  std::unique_ptr<VxSNMPRequest2Edits> Blocking(const VxSNMPVarDefStatic *table, uint8_t listType, int keyCount);

  QString ReadError;         // why the modes or partners could not be read
  QString TemperatureError;  // why the last temperature read gave no temperature
};
