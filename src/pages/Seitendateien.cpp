/*
 * After a page writes its own file, this marks the window's KDXZustand slot as unchanged and
 * stores the path as the window's file. A window without a base address also takes the path as its
 * caption and title. The refresh hook runs when one is set.
 */
#include "pages/Seitendateien.h"

#include "base/RuntimeErrors.h"
#include "base/WindowTable.h"
#include "window/InstrumentFields.h"

#include <QMdiSubWindow>

void NachDemSpeichern(InstrumentFields& felder, QWidget* seite, const QString& pfad) {
    // Slot 0 and indices past the table are left alone.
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
