/*
 * Wraps the file and print dialogs. Each function first asks the responder set through its Setze
 * function, and shows the Qt dialog only when that responder is empty. File filters come as
 * "name|pattern|name|pattern": DialogFilter turns them into Qt's "name (patterns);;..." form, and
 * FilterErweiterung takes the save dialog's default suffix from the first pattern.
 */
#include "shell/CommonDialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {
DateiDialogResponder dateiResponder;
DruckerDialogResponder druckerResponder;
DruckDialogResponder druckResponder;
} // namespace

void SetzeDateiDialogResponder(DateiDialogResponder r) {
    dateiResponder = std::move(r);
}
void SetzeDruckerDialogResponder(DruckerDialogResponder r) {
    druckerResponder = std::move(r);
}
void SetzeDruckDialogResponder(DruckDialogResponder r) {
    druckResponder = std::move(r);
}

// Example: "Text (*.txt)|*.txt;*.log|All (*.*)|*.*" becomes "Text (*.txt *.log);;All (*)". The
// bracket part of a name is cut off, because the patterns are appended anew.
QString DialogFilter(const QString& filter) {
    const QStringList teile = filter.split(u'|');
    QStringList filter2;
    // Only whole name/pattern pairs are taken, so a trailing name without a pattern is dropped. A
    // string without '|' yields no pair and is returned as it is.
    for (qsizetype k = 0; k + 1 < teile.size(); k += 2) {
        QString name = teile[k];
        if (const qsizetype klammer = name.indexOf(u'('); klammer >= 0)
            name = name.left(klammer);
        QString muster = teile[k + 1];
        // "*.*" is every file, also one without an extension.
        muster.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        filter2.append(name.trimmed() + QStringLiteral(" (") + muster.replace(u';', u' ') + u')');
    }
    return filter2.isEmpty() ? filter : filter2.join(QStringLiteral(";;"));
}

// Takes the first pattern of the first pair. "Text|*.txt;*.log" gives "txt". "All|*.*" gives "*",
// which contains a wildcard, so the result is empty. A pattern without a dot also gives an empty
// result.
QString FilterErweiterung(const QString& filter) {
    const QStringList teile = filter.split(u'|');
    if (teile.size() < 2)
        return {};
    const QString muster = teile[1].section(u';', 0, 0).trimmed();
    const qsizetype punkt = muster.lastIndexOf(u'.');
    const QString erweiterung = punkt >= 0 ? muster.mid(punkt + 1) : QString();
    if (erweiterung.contains(u'*') || erweiterung.contains(u'?'))
        return {};
    return erweiterung;
}

QString DateiOeffnenDialog(QWidget* parent, const QString& titel, const QString& filter,
                           const QString& start) {
    if (dateiResponder)
        return dateiResponder(false, titel, filter, start);
    return QFileDialog::getOpenFileName(parent, titel, start, DialogFilter(filter));
}

QString DateiSpeichernDialog(QWidget* parent, const QString& titel, const QString& filter,
                             const QString& start) {
    if (dateiResponder)
        return dateiResponder(true, titel, filter, start);
    // A dialog object rather than the static helper, so that the default suffix can be set.
    QFileDialog dialog(parent, titel, QString(), DialogFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without extension gets the filter's; the overwrite question sees that name.
    dialog.setDefaultSuffix(FilterErweiterung(filter));
    if (!start.isEmpty())
        dialog.selectFile(start);
    // Cancel, or no file chosen, gives the empty path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool DruckerDialog(QWidget* parent, const QString& titel) {
    if (druckerResponder)
        return druckerResponder(titel);
    // Only the accept or cancel answer leaves this function; the local printer ends with it.
    QPrinter printer;
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(titel);
    return dialog.exec() == QDialog::Accepted;
}

bool DruckDialog(QWidget* parent, QPrinter& printer, const QString& titel) {
    if (druckResponder)
        return druckResponder(printer, titel);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(titel);
    return dialog.exec() == QDialog::Accepted;
}
