#pragma once
// Small changes to controls that pages make over and over: a combo box's choices, a choice by its
// text, several controls switched on or off at once.
#include <QStringList>
#include <initializer_list>

class QComboBox;
class QWidget;

// Replaces the box's items.
void Offer(QComboBox *box, const QStringList &items);
// Selects the item with this text, else item `fallback` (-1: none).
void SelectText(QComboBox *box, const QString &text, int fallback = -1);
void SetEnabled(std::initializer_list<QWidget *> widgets, bool enabled);
