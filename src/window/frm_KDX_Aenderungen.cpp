// Unwritten edits of the window's pages: the marks on tabs and window icon, the question on closing.
#include "window/frm_KDX.h"

#include "base/Messages.h"
#include "base/Texts.h"
#include "widgets/Bilder.h"
#include "window/InstrumentPage.h"

#include <QTabWidget>

QList<int> frm_KDX::SeitenMitUngeschriebenem() const {
    QList<int> seitenListe;
    for (int k = 0; k < seitenObjekte.size() && k < Register->count(); ++k) {
        // A hidden page belongs to another family: what it holds is no edit of this instrument.
        if (seitenObjekte[k] && Register->isTabVisible(k) && seitenObjekte[k]->HatUngeschriebenes())
            seitenListe.append(k);
    }
    return seitenListe;
}

void frm_KDX::MarkenAktualisieren() {
    const QList<int> seitenListe = SeitenMitUngeschriebenem();
    for (int k = 0; k < Register->count(); ++k) {
        const bool markiert = seitenListe.contains(k);
        // Setting an icon lays the tab bar out again: only a change does it.
        if (Register->tabIcon(k).isNull() == markiert)
            Register->setTabIcon(k, markiert ? Aenderungssymbol() : QIcon());
    }
    if (seitenListe.isEmpty() != !ungeschriebenMarkiert) {
        ungeschriebenMarkiert = !seitenListe.isEmpty();
        setWindowIcon(ungeschriebenMarkiert ? Aenderungssymbol() : fenstersymbol);
    }
}

bool frm_KDX::UngeschriebenesVerwerfen() {
    const QList<int> seitenListe = SeitenMitUngeschriebenem();
    if (seitenListe.isEmpty())
        return true;
    QStringList namen;
    for (int k : seitenListe)
        namen << Register->tabText(k).remove(QLatin1Char('&'));
    const MeldungAntwort antwort = Meldung(TextFor(567).arg(windowTitle(), namen.join(QStringLiteral(", "))),
                                           windowTitle(), MeldungSymbol::Frage, MeldungKnoepfe::JaNein);
    if (antwort == MeldungAntwort::Ja)
        return true;
    // The window stays, with a page that holds the edits in front.
    if (!seitenListe.contains(Register->currentIndex()))
        Register->setCurrentIndex(seitenListe.first());
    Aktivieren();
    return false;
}
