// Closing of an instrument window.
#include "window/frm_KDX.h"

#include "base/Messages.h"
#include "base/ProgramState.h"
#include "base/RuntimeErrors.h"
#include "base/Texts.h"
#include "bus/Busfenster.h"
#include "shell/Hauptfenster.h"
#include "window/BoxVerlassen.h"
#include "window/WindowFileHooks.h"
#include "window/model/FamilyTable.h"

#include <QTabWidget>

#include <QCloseEvent>

bool frm_KDX::Entladen() {
    return close();
}

void frm_KDX::closeEvent(QCloseEvent* event) {
    // The focus loss of the closing sends no box's value to the instrument.
    setProperty(BoxVerlassen::Schliesst, true);
    if (!Schliessen()) {
        setProperty(BoxVerlassen::Schliesst, false);
        event->ignore();
        return;
    }
    TaktVerwerfen(); // a tick's answer for this window is dropped
    BusfensterAbmelden(this);
    QMdiSubWindow::closeEvent(event);
}

bool frm_KDX::Schliessen() {
    const int i = felder.MyIndex;
    // A window that is not in the table, or already closed, has nothing left to do.
    if (i <= 0 || i >= KDXZustand.size() || KDXZustand[i].Geschlossen)
        return true;

    // The question about data marked changed comes first; when it was asked, its answer decides.
    // Else unwritten edits ask once, unless the program's closing asked already.
    if (!KDXZustand[i].Geaendert && !ProgrammSchliesst && !UngeschriebenesVerwerfen())
        return false;
    if (KDXZustand[i].Geaendert) {
        const MeldungAntwort antwort =
            Meldung(TextFor(722), windowTitle(), MeldungSymbol::Frage, MeldungKnoepfe::JaNein);
        if (antwort == MeldungAntwort::Ja) {
            // With the instrument still there the user saves on the page.
            if (felder.Basisadresse != 0)
                return false;
            // The instrument is gone: save through the save dialog, the caption as suggested name.
            // A cancel or a failed save keeps the window open.
            const int typ =
                Register->currentIndex() == Seite::Druck ? DateiTyp::Druckkonfiguration : DateiTyp::Kurve;
            if (DateiBefehle().DateiSpeichernUnter(DateiKontext(), typ, windowTitle()) != 0)
                return false;
        }
    }

    Hauptfenster* mdi = Hauptfenster::Instanz();
    if (mdi) {
        mdi->SetzeKDXAktiv(0);
        mdi->SetzeKnopfAktiv(3, false);
    }
    KDXZustand[i].Geschlossen = true;
    if (mdi) {
        mdi->SetzeKnopfAktiv(7, true);
        mdi->KDXButtonsAus();
        mdi->CheckSchnittstelle();
    }
    return true;
}
