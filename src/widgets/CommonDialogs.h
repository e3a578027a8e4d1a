#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

// The common dialogs. An empty path means the user cancelled. The filter has the program's form
// "description|pattern|description|pattern"; start is the file name suggested at first.
QString DateiOeffnenDialog(QWidget* parent, const QString& titel, const QString& filter,
                           const QString& start = {});
// Asks before overwriting an existing file.
QString DateiSpeichernDialog(QWidget* parent, const QString& titel, const QString& filter,
                             const QString& start = {});
// Printer set-up; false when cancelled.
bool DruckerDialog(QWidget* parent, const QString& titel);
// The print dialog on the printer that the report is then printed on (it also offers PDF
// output); false when cancelled.
bool DruckDialog(QWidget* parent, QPrinter& printer, const QString& titel);

// Tests answer the dialogs themselves.
using DateiDialogResponder =
    std::function<QString(bool speichern, const QString& titel, const QString& filter, const QString& start)>;
using DruckerDialogResponder = std::function<bool(const QString& titel)>;
// Tests choose the output, e.g. printer.setOutputFileName("report.pdf").
using DruckDialogResponder = std::function<bool(QPrinter& printer, const QString& titel)>;
void SetzeDateiDialogResponder(DateiDialogResponder responder);
void SetzeDruckerDialogResponder(DruckerDialogResponder responder);
void SetzeDruckDialogResponder(DruckDialogResponder responder);

// The folder the open and save dialogs of this file type (the filter's extension) start in: the
// one last used for it, the first time the user's documents folder. Kept in the settings store,
// section "Dialogordner"; the program's current directory stays as it is.
QString DialogOrdner(const QString& filter);

// The program's filter as the file dialog takes it: "a (*.lin);;b (*)".
QString DialogFilter(const QString& filter);
// The extension of the filter's first pattern ("lin"), empty when it has none.
QString FilterErweiterung(const QString& filter);
