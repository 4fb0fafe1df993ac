#pragma once
// A page's status bar: named, without a size grip, and, when asked, with the one panel the page's
// requests write to (StatusPanel).
class QLabel;
class QStatusBar;
class QWidget;

QStatusBar *NewPageStatusBar(QWidget *page, const char *name, QLabel **panel = nullptr);
