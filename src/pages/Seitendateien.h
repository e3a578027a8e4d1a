#pragma once

#include <QByteArray>
#include <QString>

struct InstrumentFields;
class QWidget;

// The files that the identifier and calibration pages write themselves.

// After a save: the window's slot is no longer changed, the window's file is the path, a window
// without instrument takes the path as its caption; the window is laid out and its menus updated.
void NachDemSpeichern(InstrumentFields& felder, QWidget* seite, const QString& pfad);
