// A bare Qt Widgets program showing one window of the main window's size: the yardstick for start-up.
// With --text the window also carries one line of text, which makes Qt load its font database:
// a cost every real window pays and the plain yardstick does not.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
  const bool text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(520, 204);
  if (text) new QLabel(QStringLiteral("Ready. "), &window);
  window.show();
  QTimer::singleShot(0, [] {
    puts("ready");
    fflush(stdout);
  });
  return app.exec();
}
