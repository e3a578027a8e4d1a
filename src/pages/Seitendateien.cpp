#include "pages/Seitendateien.h"

#include "shell/RuntimeErrors.h"
#include "shell/WindowTable.h"
#include "window/InstrumentFields.h"

#include <QMdiSubWindow>
#include <QSaveFile>

int DateiSichern(const QString& pfad, const QByteArray& bytes) {
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return Laufzeitfehler::PfadZugriffsfehler;
    if (datei.write(bytes) != bytes.size() || !datei.commit())
        return Laufzeitfehler::PfadZugriffsfehler;
    return 0;
}

void NachDemSpeichern(InstrumentFields& felder, QWidget* seite, const QString& pfad) {
    if (felder.MyIndex > 0 && felder.MyIndex < KDXZustand.size())
        KDXZustand[felder.MyIndex].Geaendert = false;
    felder.Filename = pfad;
    if (felder.Basisadresse == 0) {
        felder.Caption = pfad;
        for (QWidget* w = seite; w; w = w->parentWidget()) {
            if (auto* fenster = qobject_cast<QMdiSubWindow*>(w)) {
                fenster->setWindowTitle(pfad);
                break;
            }
        }
    }
    if (felder.FensterAuffrischen)
        felder.FensterAuffrischen();
}
