// The application's style changes only how the menu bar's overflow icon is read: the icon must be
// Qt's own, picture for picture, in both layout directions, and every other icon passes through.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QStyleOption>

#include "VxAppStyle.h"

namespace {
bool imagePluginLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

void expectSameIcon(const QIcon &ours, const QIcon &qts, const char *what) {
  ASSERT_FALSE(qts.isNull()) << what;
  ASSERT_EQ(ours.availableSizes(), qts.availableSizes()) << what;
  for (const QSize &size : qts.availableSizes()) {
    const QImage a = ours.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage b = qts.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(a, b) << what << " at " << size.width() << "x" << size.height();
  }
}
}  // namespace

// First in this file: nothing in the process has read an image of unnamed format yet.
TEST(AppStyle, MenuBarLoadsNoImagePlugin) {
  ASSERT_FALSE(imagePluginLoaded());
  auto *style = new VxAppStyle;
  QApplication::setStyle(style);
  {
    QMenuBar bar;
    bar.addMenu(QStringLiteral("File"));
  }
  EXPECT_FALSE(imagePluginLoaded());
  // The check itself works: Qt's own answer loads the plugins, where there are any.
  style->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
  const QDir plugins(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats"));
  if (!plugins.entryList(QDir::Files).isEmpty()) {
    EXPECT_TRUE(imagePluginLoaded());
  }
}

TEST(AppStyle, MenuBarOverflowIconIsQtsOwnInBothDirections) {
  VxAppStyle ours;
  QStyle *qts = ours.baseStyle();
  for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    QStyleOption option;
    option.direction = direction;
    const char *what = direction == Qt::LeftToRight ? "left to right" : "right to left";
    expectSameIcon(ours.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option),
                   qts->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option), what);
  }
  const QImage ltr = ours.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16, 10).toImage();
  QStyleOption rtl;
  rtl.direction = Qt::RightToLeft;
  EXPECT_NE(ltr, ours.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rtl).pixmap(16, 10).toImage())
      << "the right-to-left arrows are the mirrored pictures";

  for (QStyle::StandardPixmap other : {QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_MessageBoxWarning})
    expectSameIcon(ours.standardIcon(other), qts->standardIcon(other), "another icon");
}

// Keys, pass-phrases and passwords are masked with '*' in every edit that hides its text.
TEST(AppStyle, SecretsAreMaskedWithStars) {
  QApplication::setStyle(new VxAppStyle);
  QLineEdit edit;
  edit.setEchoMode(QLineEdit::Password);
  edit.setText(QStringLiteral("s3cret"));
  EXPECT_EQ(edit.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &edit), int('*'));
  EXPECT_EQ(edit.displayText(), QStringLiteral("******"));
}
