#pragma once

#include <QByteArray>
#include <QString>

struct InstrumentFields;
class QWidget;

// The files that the identifier and calibration pages write themselves.

// Writes the bytes through a save file: the old file stays as it was until the new one is
// complete. 0, or the run-time error number of the failure.
int DateiSichern(const QString& pfad, const QByteArray& bytes);

// After a save: the window's slot is no longer changed, the window's file is the path, a window
// without instrument takes the path as its caption; the window is laid out and its menus updated.
void NachDemSpeichern(InstrumentFields& felder, QWidget* seite, const QString& pfad);
