#include "shell/CommonDialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {
DateiDialogResponder dateiResponder;
DruckerDialogResponder druckerResponder;
} // namespace

void SetzeDateiDialogResponder(DateiDialogResponder r) {
    dateiResponder = std::move(r);
}
void SetzeDruckerDialogResponder(DruckerDialogResponder r) {
    druckerResponder = std::move(r);
}

QString DateiOeffnenDialog(QWidget* parent, const QString& titel, const QString& filter,
                           const QString& start) {
    if (dateiResponder)
        return dateiResponder(false, titel, filter);
    return QFileDialog::getOpenFileName(parent, titel, start, filter);
}

QString DateiSpeichernDialog(QWidget* parent, const QString& titel, const QString& filter,
                             const QString& start) {
    if (dateiResponder)
        return dateiResponder(true, titel, filter);
    return QFileDialog::getSaveFileName(parent, titel, start, filter);
}

bool DruckerDialog(QWidget* parent, const QString& titel) {
    if (druckerResponder)
        return druckerResponder(titel);
    QPrinter printer;
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(titel);
    return dialog.exec() == QDialog::Accepted;
}
