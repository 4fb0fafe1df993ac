#pragma once
// The graph windows as the pages ask for them: the plugin offers these, and tests that link the
// windows themselves hand them to the loader directly.
#include "shared/GraphLoader.h"

class VxGraphWindows : public VxGraphFactory {
public:
  QDialog *NewTrafficGraph(QWidget *parent) override;
  QDialog *NewIndicationGraph(QWidget *parent) override;
};
