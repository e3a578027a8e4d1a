/*
 * Wraps the file and print dialogs so that tests can answer them through responders and each file
 * type remembers its own folder. Each public dialog function asks its responder first, if one is
 * set, and otherwise shows the Qt dialog. Filters arrive as pipe-separated name|pattern pairs and
 * are converted by DialogFilter. FilterErweiterung takes the extension that keys the remembered
 * folder in the settings and becomes the save dialog's default suffix. Every chosen path, from a
 * responder or a dialog, passes through OrdnerMerken, which stores its folder for the next
 * DialogOrdner call.
 */
#include "widgets/CommonDialogs.h"

#include "base/Einstellungen.h"
#include "base/Product.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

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

QString DialogFilter(const QString& filter) {
    const QStringList teile = filter.split(u'|');
    QStringList filter2;
    // Pairs are name then pattern, and a trailing name without a pattern is dropped. Example:
    // "Text (*.txt)|*.txt;*.log" becomes "Text (*.txt *.log)".
    for (qsizetype k = 0; k + 1 < teile.size(); k += 2) {
        QString name = teile[k];
        if (const qsizetype klammer = name.indexOf(u'('); klammer >= 0)
            name = name.left(klammer);
        QString muster = teile[k + 1];
        // "*.*" is every file, also one without an extension.
        muster.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        filter2.append(name.trimmed() + QStringLiteral(" (") + muster.replace(u';', u' ') + u')');
    }
    // Input without a complete pair is returned unchanged.
    return filter2.isEmpty() ? filter : filter2.join(QStringLiteral(";;"));
}

QString FilterErweiterung(const QString& filter) {
    const QStringList teile = filter.split(u'|');
    if (teile.size() < 2)
        return {};
    // Only the first pattern counts: "*.txt;*.log" gives "txt", while "*.*" or "*.tx?" give an
    // empty string because a wildcard follows the dot.
    const QString muster = teile[1].section(u';', 0, 0).trimmed();
    const qsizetype punkt = muster.lastIndexOf(u'.');
    const QString erweiterung = punkt >= 0 ? muster.mid(punkt + 1) : QString();
    if (erweiterung.contains(u'*') || erweiterung.contains(u'?'))
        return {};
    return erweiterung;
}

namespace {
QString OrdnerSchluessel(const QString& filter) {
    const QString erweiterung = FilterErweiterung(filter);
    // Folders are keyed by extension in lower case, so "TXT" and "txt" share one; all filters
    // without a fixed extension share one key.
    return erweiterung.isEmpty() ? QStringLiteral("Andere") : erweiterung.toLower();
}

QString Abschnitt() {
    return QStringLiteral("Dialogordner");
}

// A chosen file's folder becomes the start of the next dialog of its type.
QString OrdnerMerken(const QString& filter, const QString& pfad) {
    // An empty path, as from a cancelled dialog, stores nothing and is passed on empty.
    if (!pfad.isEmpty())
        Einstellungen::SchreibeText(Produktname(), Abschnitt(), OrdnerSchluessel(filter),
                                    QFileInfo(pfad).absolutePath());
    return pfad;
}

// The suggested name in the type's folder; a suggestion with a folder of its own keeps it.
QString Startpfad(const QString& filter, const QString& start) {
    if (!start.isEmpty() && !QFileInfo(start).isRelative())
        return start;
    // A relative or empty suggestion is joined to the type's remembered folder.
    return QDir(DialogOrdner(filter)).filePath(start);
}
} // namespace

QString DialogOrdner(const QString& filter) {
    const QString ordner =
        Einstellungen::LeseText(Produktname(), Abschnitt(), OrdnerSchluessel(filter), QString());
    // A stored folder that no longer exists is ignored; the documents folder comes next, then the
    // home folder.
    if (!ordner.isEmpty() && QFileInfo(ordner).isDir())
        return ordner;
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return dokumente.isEmpty() ? QDir::homePath() : dokumente;
}

QString DateiOeffnenDialog(QWidget* parent, const QString& titel, const QString& filter,
                           const QString& start) {
    // The responder gets false for open and true for save, and its answer is remembered like a
    // dialog's.
    if (dateiResponder)
        return OrdnerMerken(filter, dateiResponder(false, titel, filter, start));
    return OrdnerMerken(
        filter, QFileDialog::getOpenFileName(parent, titel, Startpfad(filter, start), DialogFilter(filter)));
}

QString DateiSpeichernDialog(QWidget* parent, const QString& titel, const QString& filter,
                             const QString& start) {
    if (dateiResponder)
        return OrdnerMerken(filter, dateiResponder(true, titel, filter, start));
    // Opens in the type's folder; a suggested name is selected only when one is given.
    QFileDialog dialog(parent, titel, DialogOrdner(filter), DialogFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without extension gets the filter's; the overwrite question sees that name.
    dialog.setDefaultSuffix(FilterErweiterung(filter));
    if (!start.isEmpty())
        dialog.selectFile(Startpfad(filter, start));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return OrdnerMerken(filter, dialog.selectedFiles().constFirst());
}

bool DruckerDialog(QWidget* parent, const QString& titel) {
    if (druckerResponder)
        return druckerResponder(titel);
    // A local printer: only acceptance matters here, and the choices made in the dialog are
    // discarded on return.
    QPrinter printer;
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(titel);
    return dialog.exec() == QDialog::Accepted;
}

bool DruckDialog(QWidget* parent, QPrinter& printer, const QString& titel) {
    if (druckResponder)
        return druckResponder(printer, titel);
    // Works on the caller's printer, so the choices made in the dialog stay there for printing.
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(titel);
    return dialog.exec() == QDialog::Accepted;
}
