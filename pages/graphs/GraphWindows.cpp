/*
 * Each call makes a new window as a child of `parent`, which deletes itself when closed.
 */
#include "GraphWindows.h"

#include "graphs/IndicationGraph.h"
#include "graphs/TrafficGraph.h"

QDialog *VxGraphWindows::NewTrafficGraph(QWidget *parent) { return new TFM_TrafficGraph(parent); }

QDialog *VxGraphWindows::NewIndicationGraph(QWidget *parent) { return new TFM_IndicationGraph(parent); }
