#pragma once
// The entry of the graph plugin (zavgraphs.so): what QPluginLoader finds in it.
#include <QObject>

#include "graphs/GraphWindows.h"

class VxGraphPlugin : public QObject, public VxGraphWindows {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID VxGraphFactory_iid)
  Q_INTERFACES(VxGraphFactory)
};
