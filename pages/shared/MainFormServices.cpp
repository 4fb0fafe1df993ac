/*
 * Defines MainForm and a status lookup that gives empty text while it is null.
 */
#include "MainFormServices.h"

TMainFormServices *MainForm = nullptr;

QString MainFormStatusText() { return MainForm ? MainForm->StatusText() : QString(); }
