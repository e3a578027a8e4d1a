#pragma once

#include <QString>
#include <functional>

class QWidget;

// The common dialogs. An empty path means the user cancelled.
QString DateiOeffnenDialog(QWidget* parent, const QString& titel, const QString& filter,
                           const QString& start = {});
QString DateiSpeichernDialog(QWidget* parent, const QString& titel, const QString& filter,
                             const QString& start = {});
// Printer set-up; false when cancelled.
bool DruckerDialog(QWidget* parent, const QString& titel);

// Tests answer the dialogs themselves.
using DateiDialogResponder =
    std::function<QString(bool speichern, const QString& titel, const QString& filter)>;
using DruckerDialogResponder = std::function<bool(const QString& titel)>;
void SetzeDateiDialogResponder(DateiDialogResponder responder);
void SetzeDruckerDialogResponder(DruckerDialogResponder responder);
