// Pages of the tab control, their visibility and the read-in on a page change.
#include "window/frm_KDX.h"

#include "base/ProgramState.h"
#include "base/Texts.h"
#include "bus/RequestCodes.h"
#include "widgets/Twips.h"
#include "window/BusTransfer.h"
#include "window/ClockPanel.h"
#include "window/InstrumentPage.h"
#include "window/MeasurementsPanel.h"
#include "window/PageFactory.h"
#include "window/model/FamilyTable.h"

#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

void frm_KDX::BaueSeiten() {
    // Every tab keeps its fixed index; a page of its own is built only when the window needs it
    // (SeiteHolen), until then the tab holds an empty placeholder.
    for (int k = 0; k < Seite::Anzahl; ++k) {
        auto* seite = new QWidget(Register);
        seite->setObjectName(QStringLiteral("Seite(%1)").arg(k));
        seiten.append(seite);
        seitenObjekte.append(nullptr);
        // Below its minimum size a page scrolls instead of drawing over itself.
        auto* rolle = new QScrollArea(Register);
        rolle->setObjectName(QStringLiteral("Rolle(%1)").arg(k));
        rolle->setFrameShape(QFrame::NoFrame);
        rolle->setWidgetResizable(true);
        rolle->setWidget(seite);
        Register->addTab(rolle, QString());
    }

    // Page 0: measurements above the instrument clock, part of every window.
    auto* seite0 = new QVBoxLayout(seiten[Seite::Instrument]);
    pic_Messungen = new MeasurementsPanel(felder, seiten[Seite::Instrument]);
    pic_Echtzeit = new ClockPanel(felder, logger, seiten[Seite::Instrument]);
    seite0->addWidget(pic_Messungen, 0, Qt::AlignLeft);
    seite0->addSpacing(Tw(100));
    seite0->addWidget(pic_Echtzeit, 0, Qt::AlignLeft);
    seite0->addStretch(1);
    pic_Messungen->PasseMesswertbreite = [this] { PasseMesswertbreite(); };
    pic_Messungen->Neuanordnen = [this] { Neuanordnen(); };
    pic_Echtzeit->PasseMesswertbreite = [this] { PasseMesswertbreite(); };

    SeitenZuruecksetzen();
}

InstrumentPage* frm_KDX::SeiteHolen(int index) {
    if (index < 0 || index >= seitenObjekte.size())
        return nullptr;
    if (seitenObjekte[index])
        return seitenObjekte[index];
    auto* rolle = qobject_cast<QScrollArea*>(Register->widget(index));
    InstrumentPage* objekt = rolle ? ErzeugeSeite(index, felder, rolle) : nullptr;
    if (!objekt)
        return nullptr;
    objekt->setObjectName(QStringLiteral("Seite(%1)").arg(index));
    // The scroll area deletes the placeholder; a disabled (hidden) tab keeps the page disabled.
    rolle->setWidget(objekt);
    seiten[index] = objekt;
    seitenObjekte[index] = objekt;
    connect(objekt, &InstrumentPage::UngeschriebenesGeaendert, this, &frm_KDX::MarkenAktualisieren);
    // The state a page built with the window had at this point: emptied for this instrument,
    // laid out and activated (its texts are the current language's from its construction).
    objekt->Zuruecksetzen();
    if (!FensterLaedt) {
        objekt->Neuanordnen();
        objekt->Aktivierung();
    }
    return objekt;
}

void frm_KDX::SeitenAbgleichen() {
    for (int k = 0; k < Register->count(); ++k)
        Register->widget(k)->setEnabled(Register->isTabEnabled(k));
    for (int k = 0; k < Register->count() && k < seitenObjekte.size(); ++k) {
        if (Register->isTabVisible(k)) {
            SeiteHolen(k);
        } else if (seitenObjekte[k]) {
            // A page of the instrument this window showed before: its placeholder takes the tab
            // again, and setting it deletes the page (a load never runs inside one of its pages).
            seitenObjekte[k] = nullptr;
            auto* platzhalter = new QWidget;
            platzhalter->setObjectName(QStringLiteral("Seite(%1)").arg(k));
            seiten[k] = platzhalter;
            static_cast<QScrollArea*>(Register->widget(k))->setWidget(platzhalter);
        }
    }
}

void frm_KDX::SeitenZuruecksetzen() {
    // Nothing of a previous instrument stays; pages this instrument shows too serve again.
    for (InstrumentPage* objekt : seitenObjekte) {
        if (objekt)
            objekt->Zuruecksetzen();
    }
    felder.Lin465Anzahl = 0;
    // Until the instrument is known only the pages every instrument has are shown.
    for (int k = 0; k < Seite::Anzahl; ++k)
        SeiteZeigen(k, k == Seite::Instrument || k == Seite::Alarm || k == Seite::Weiteres);
}

void frm_KDX::SeiteZeigen(int seite, bool sichtbar) {
    // The tab bar's arrow keys skip disabled tabs but not hidden ones. A load first hides every
    // page of an instrument and then shows those of the one it finds: the pages themselves take
    // their tab's state when it is settled (SeitenAbgleichen), not each step of the way through
    // every control they hold.
    if (FensterLaedt)
        Register->tabBar()->setTabEnabled(seite, sichtbar);
    else
        Register->setTabEnabled(seite, sichtbar);
    Register->setTabVisible(seite, sichtbar);
}

void frm_KDX::SetzeSeitenSichtbarkeit(BusTransfer& lauf) {
    for (int k : {Seite::Userkurve, Seite::Druck, Seite::Materialwahl, Seite::Feuchtekurven,
                  Seite::Kalibrierhistorie})
        SeiteZeigen(k, FamilieZeigtSeite(k, felder.GeraeteID, felder.Version));

    double wert = 0.0;
    qint32 anzahl = 0;
    // Its status only decides page 5; no answer here is told by the measurements that follow.
    const qint16 status = lauf.SendeUngeprueft(Anfrage::LoggerIdAnzahl, wert, anzahl);
    SeiteZeigen(Seite::LoggerIds, status == Status::Ok);
}

void frm_KDX::SeiteGewechselt(int seite) {
    if (FensterLaedt)
        return;
    // Pages 1, 2, 3, 4 and 8 read in on entry; the others read on their buttons. A window
    // without an instrument (lost) runs them too: they clear their rows and ask nothing.
    if (InstrumentPage* objekt = SeiteHolen(seite))
        objekt->SeiteBetreten();
    // The moisture curves lay the window out again after their read-in.
    if (seite == Seite::Feuchtekurven)
        Neuanordnen();
    SeiteEinpassen(seite);
}
