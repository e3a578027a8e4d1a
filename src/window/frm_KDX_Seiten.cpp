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
    // (SeiteHolen), until then the tab holds an empty holder: the scroll area around a page
    // (a viewport, two scroll bars and their frames) comes with the page, not with every tab.
    for (int k = 0; k < Seite::Anzahl; ++k) {
        auto* fach = new QWidget(Register);
        fach->setObjectName(QStringLiteral("Fach(%1)").arg(k));
        auto* fuellen = new QVBoxLayout(fach);
        fuellen->setContentsMargins(0, 0, 0, 0);
        seiten.append(fach);
        seitenObjekte.append(nullptr);
        Register->addTab(fach, QString());
    }

    // Page 0: measurements above the instrument clock, part of every window.
    auto* instrument = new QWidget;
    instrument->setObjectName(QStringLiteral("Seite(%1)").arg(Seite::Instrument));
    RolleAnlegen(Seite::Instrument)->setWidget(instrument);
    seiten[Seite::Instrument] = instrument;
    auto* seite0 = new QVBoxLayout(instrument);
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

QScrollArea* frm_KDX::RolleBei(int index) const {
    QWidget* fach = Register->widget(index);
    return fach ? fach->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QScrollArea* frm_KDX::RolleAnlegen(int index) {
    if (QScrollArea* rolle = RolleBei(index))
        return rolle;
    QWidget* fach = Register->widget(index);
    if (!fach)
        return nullptr;
    // Below its minimum size a page scrolls instead of drawing over itself.
    auto* rolle = new QScrollArea(fach);
    rolle->setObjectName(QStringLiteral("Rolle(%1)").arg(index));
    rolle->setFrameShape(QFrame::NoFrame);
    rolle->setWidgetResizable(true);
    fach->layout()->addWidget(rolle);
    // Shown now with its holder, not a pass of the event loop later.
    rolle->show();
    return rolle;
}

InstrumentPage* frm_KDX::SeiteHolen(int index) {
    if (index < 0 || index >= seitenObjekte.size())
        return nullptr;
    if (seitenObjekte[index])
        return seitenObjekte[index];
    QWidget* fach = Register->widget(index);
    InstrumentPage* objekt = fach ? ErzeugeSeite(index, felder, fach) : nullptr;
    if (!objekt)
        return nullptr;
    objekt->setObjectName(QStringLiteral("Seite(%1)").arg(index));
    // A disabled (hidden) tab keeps the page disabled.
    RolleAnlegen(index)->setWidget(objekt);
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
            // A page of the instrument this window showed before: the tab is an empty holder
            // again, and the page goes with its scroll area (a load never runs inside one of its
            // pages).
            seitenObjekte[k] = nullptr;
            seiten[k] = Register->widget(k);
            delete RolleBei(k);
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
