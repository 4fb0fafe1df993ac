#pragma once
// What the wireless page's tests share: opening the page with short time-outs, choosing in combo
// boxes as an operator does, and the trace lines a write should leave.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <utility>

#include "PageFixture.h"
#include "basic/Wirless.h"
#include "shared/PageLayout.h"

// The page, created and read; its background reads (multi-SSID state, survey lists, RTS) have ended.
inline std::unique_ptr<TFM_Wirless> OpenWireless(QWidget *owner, int32_t timeout = 50) {
  auto page = std::make_unique<TFM_Wirless>(owner);
  page->Timeout = timeout;
  page->SurveyTimeout = timeout;
  page->FormCreate();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !page->AnyRequestBusy(); }, 15000));
  return page;
}

// An operator's choice: selects the item and fires what a choice fires.
inline void Choose(QComboBox *box, const QString &text) {
  const int i = box->findText(text);
  ASSERT_GE(i, 0) << box->objectName().toStdString() << " has no " << text.toStdString();
  box->setCurrentIndex(i);
  emit box->activated(i);
}

inline QStringList Items(const QComboBox *box) {
  QStringList out;
  for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
  return out;
}

// "SET v2c tormund R.oid=value ..." with the values as the simulator traces them.
inline QString SetLine(std::initializer_list<std::pair<const char *, QString>> bindings) {
  QString line = QStringLiteral("SET v2c tormund");
  for (const auto &[oid, value] : bindings) line += ' ' + OidR(oid) + '=' + value;
  return line;
}
inline QString Quoted(const char *text) { return '"' + QLatin1String(text) + '"'; }

// Readable failures: texts as texts.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
