// A bare Qt Widgets program showing one window of the main window's size: the yardstick for start-up.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(520, 204);
  window.show();
  QTimer::singleShot(0, [] {
    puts("ready");
    fflush(stdout);
  });
  return app.exec();
}
