#pragma once
// The live graph windows of Status \ Stats and Status \ Indication need Qt Charts, and through it
// Qt's OpenGL libraries: linked into the program they cost every start time and memory for windows
// most runs never open. They live in a plugin (pages/graphs/) loaded on the first "Graph..." click.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtPlugin>

class QDialog;
class QPushButton;
class QWidget;

// What the plugin offers: the graph window of each page, made for that page.
class VxGraphFactory {
public:
  virtual ~VxGraphFactory() = default;
  virtual QDialog *NewTrafficGraph(QWidget *parent) = 0;
  virtual QDialog *NewIndicationGraph(QWidget *parent) = 0;
};
#define VxGraphFactory_iid "zav5120ap.VxGraphFactory/1"
Q_DECLARE_INTERFACE(VxGraphFactory, VxGraphFactory_iid)

namespace VxGraphLoader {
inline constexpr const char *kFileName = "zavgraphs.so";

// Where the plugin is looked for, in this order: beside the program (the build tree), then in the
// installed plugin folder relative to it.
QStringList &Folders();
// The plugin file that would be loaded, or empty when no folder holds one.
QString Path();
// The graph windows, the plugin loaded on first use; null, with `why` set, when it cannot be loaded.
VxGraphFactory *Factory(QString *why);
// Makes the windows with `factory` instead of the plugin's (tests that link the windows themselves);
// null goes back to the plugin.
void Use(VxGraphFactory *factory);

// A page's "Graph..." button: off, with a tooltip saying why, when there is no plugin to load.
void Offer(QPushButton *button);
// Shows the page's graph window, made by `make` on first use and kept in `graph`. When the plugin
// cannot be loaded the operator is told why and the button goes off.
void Show(QPointer<QDialog> &graph, QPushButton *button, QWidget *page, QDialog *(VxGraphFactory::*make)(QWidget *));
}  // namespace VxGraphLoader
