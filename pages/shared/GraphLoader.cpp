/*
 * Locates the graph plugin, loads it once and opens its windows from pages' Graph buttons. Factory
 * prefers a factory set by Use, else loads the first file Path finds among Folders. Offer only
 * checks that a file exists, so a plugin that is present but cannot be loaded shows up at the
 * first Show, which then turns the button off and tells why.
 */
#include "GraphLoader.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QPushButton>
#include <map>
#include <memory>

#include "VxMessageBox.h"
#include "shared/ProductNames.h"

namespace {

// Set only by Use; while it is non-null, Factory returns it without looking for the plugin.
VxGraphFactory *&chosen() {
  static VxGraphFactory *factory = nullptr;
  return factory;
}

QString notInstalled() {
  return QStringLiteral("The graphs are not installed: no %1 in %2.")
      .arg(QLatin1String(VxGraphLoader::kFileName), VxGraphLoader::Folders().join(QStringLiteral(", ")));
}

void refuse(QPushButton *button, const QString &why) {
  button->setEnabled(false);
  button->setToolTip(why);
}

}  // namespace

QStringList &VxGraphLoader::Folders() {
  // Built once, on the first call; the returned reference lets callers change the search list for
  // later calls.
  static QStringList folders = [] {
    const QString bin = QCoreApplication::applicationDirPath();
    return QStringList{bin, QDir::cleanPath(bin + QStringLiteral("/" ZAV_GRAPHS_FROM_PROGRAM))};
  }();
  return folders;
}

QString VxGraphLoader::Path() {
  for (const QString &folder : Folders()) {
    const QFileInfo file(QDir(folder).filePath(QLatin1String(kFileName)));
    if (file.isFile()) return file.absoluteFilePath();
  }
  return {};
}

VxGraphFactory *VxGraphLoader::Factory(QString *why) {
  if (chosen()) return chosen();
  const QString path = Path();
  if (path.isEmpty()) {
    if (why) *why = notInstalled();
    return nullptr;
  }
  // Loaded once and kept: windows made by it may live until the program ends. Every symbol is
  // resolved now, so that a plugin that does not fit this program fails here, not inside a click.
  static std::map<QString, std::unique_ptr<QPluginLoader>> loaders;
  // Kept per path for the life of the program, so each later call reuses the loaded plugin.
  std::unique_ptr<QPluginLoader> &loader = loaders[path];
  if (!loader) {
    loader = std::make_unique<QPluginLoader>(path);
    loader->setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
  }
  // qobject_cast gives null both when loading fails and when the plugin's root object does not
  // implement VxGraphFactory.
  auto *factory = qobject_cast<VxGraphFactory *>(loader->instance());
  if (!factory && why) *why = QStringLiteral("The graphs cannot be loaded: %1").arg(loader->errorString());
  return factory;
}

void VxGraphLoader::Use(VxGraphFactory *factory) { chosen() = factory; }

void VxGraphLoader::Offer(QPushButton *button) {
  if (!chosen() && Path().isEmpty()) refuse(button, notInstalled());
}

void VxGraphLoader::Show(QPointer<QDialog> &graph, QPushButton *button, QWidget *page,
                         QDialog *(VxGraphFactory::*make)(QWidget *)) {
  // The QPointer turns null once the window is deleted, so a window is made on the first click, or
  // again after the old one has gone.
  if (!graph) {
    QString why;
    VxGraphFactory *factory = Factory(&why);
    if (!factory) {
      refuse(button, why);
      VxMessageBox::Show(page, why, kModelName, QMessageBox::Warning, QMessageBox::Ok);
      return;
    }
    graph = (factory->*make)(page);
  }
  graph->show();
  graph->raise();
  graph->activateWindow();
}
