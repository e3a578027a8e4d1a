/*
 * Implements the main MDI window and the static access to it. The constructor registers the window
 * as both MDI::Instanz and Hauptfenster::Instanz. It builds the work area with its empty-area
 * hint, the Ctrl+F4 shortcut, the menus, the tool bar and the status bar, and starts an 800 ms
 * timer that drives TimerTick. The remaining methods keep the buttons and menus in step with the
 * instrument tables KDXZustand and KDXFenster, open the dialogs, and bring the window to the front
 * when a later program start asks for it.
 */
#include "shell/MainWindow.h"

#include "base/ProgramState.h"
#include "base/Texts.h"
#include "base/WindowTable.h"
#include "bus/BusLibrary.h"
#include "bus/CurrentBus.h"
#include "search/frm_ConfigCom.h"
#include "search/frm_KDXOeffnen.h"
#include "shell/EinzelInstanz.h"
#include "shell/MainWindowImpl.h"
#include "shell/frm_ConfigSprache.h"
#include "shell/frm_SoftInfo.h"
#include "widgets/Bilder.h"
#include "widgets/CommonDialogs.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QShortcut>
#include <QTimer>

namespace {
MDI* instanz = nullptr;
}

MDI::MDI(QWidget* parent) : QMainWindow(parent), d(new Impl) {
    instanz = this;
    SetzeInstanz(this);
    ProgrammSchliesst = false;
    setObjectName(QStringLiteral("MDI"));
    setWindowIcon(Programmsymbol());
    d->area = new QMdiArea(this);
    d->area->setObjectName(QStringLiteral("Arbeitsbereich"));
    setCentralWidget(d->area);
    d->leer = new LeererArbeitsbereich(d->area);
    // Ctrl+F4 closes the active instrument window by the path of its close button.
    auto* schliessen = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), this);
    schliessen->setObjectName(QStringLiteral("Fenster_schliessen"));
    connect(schliessen, &QShortcut::activated, this, [this] {
        QMdiSubWindow* aktiv = d->area->activeSubWindow();
        // The sub-window may refuse to close; then nothing else changes.
        if (!aktiv || !aktiv->close())
            return;
        // The window used before it becomes the active one, so Ctrl+F4 goes on closing.
        if (d->area->activeSubWindow())
            return;
        // In activation history order the most recently activated window comes last, so walking
        // backwards picks the latest one still visible.
        const QList<QMdiSubWindow*> fenster = d->area->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = fenster.crbegin(); it != fenster.crend(); ++it) {
            if ((*it)->isVisible()) {
                d->area->setActiveSubWindow(*it);
                break;
            }
        }
    });
    BaueMenues();
    BaueWerkzeugleiste();
    BaueStatusleiste();
    d->timer = new QTimer(this);
    d->timer->setObjectName(QStringLiteral("Timer"));
    d->timer->setInterval(800);
    connect(d->timer, &QTimer::timeout, this, &MDI::TimerTick);
    d->timer->start();
}

MDI::~MDI() {
    // The instrument windows go with the work area; the table must not keep them.
    FenstertabelleZuruecksetzen();
    // Only the registration made by this window is cleared, so a newer main window that took over
    // stays registered.
    if (instanz == this) {
        instanz = nullptr;
        SetzeInstanz(nullptr);
    }
    delete d;
}

namespace {
Hauptfenster* hauptfensterInstanz = nullptr;
}

Hauptfenster* Hauptfenster::Instanz() {
    return hauptfensterInstanz;
}

void Hauptfenster::SetzeInstanz(Hauptfenster* fenster) {
    hauptfensterInstanz = fenster;
}

MDI* MDI::Instanz() {
    return instanz;
}
QMdiArea* MDI::Arbeitsbereich() const {
    return d->area;
}
QTimer* MDI::Timer() const {
    return d->timer;
}

void MDI::SetzeTexte() {
    d->pnl_Zeit->setToolTip(TextFor(300));
    d->pnl_Datum->setToolTip(TextFor(301));
    d->pnl_Schnittstelle->setToolTip(TextFor(302));
    ZeigeUhrzeit(); // in the date order read at start-up
    ZeigePortImStatus();
    SetzeBusanzeige(d->busPfad);

    // Entry i gives the tooltip text of d->knoepfe[i]; a 0 leaves that button without a tooltip
    // here.
    const int tipps[9] = {310, 311, 316, 0, 312, 0, 314, 0, 315};
    for (int i = 0; i < 9; ++i) {
        if (tipps[i] != 0)
            d->knoepfe[i]->setToolTip(TextFor(tipps[i]));
    }

    d->mnu_Datei->setTitle(TextFor(100));
    d->mnu_DOeffnen->setText(TextFor(102));
    d->mnu_DDruckereinrichtung->setText(TextFor(108));
    d->mnu_DEnde->setText(TextFor(106));
    d->mnu_Messgeraet->setTitle(TextFor(160));
    d->mnu_MOeffnen->setText(TextFor(102));
    d->mnu_Konfiguration->setTitle(TextFor(150));
    d->mnu_KSchnittstelle->setText(TextFor(151));
    d->mnu_KSprache->setText(TextFor(152));
    d->mnu_KBusmonitor->setText(TextFor(800));
    d->mnu_Info->setText(TextFor(199));

    // Save and print (positions 2 and 3) start disabled.
    SetzeKnopfAktiv(2, false);
    SetzeKnopfAktiv(3, false);
}

// The port counts as in use while any table entry has a non-zero address and is not closed; then
// interface button 7 is disabled. When no entry qualifies, the bus port is closed if a bus exists
// and button 7 is enabled again.
void MDI::CheckSchnittstelle() {
    SchnittstelleBelegt = false;
    for (const FensterZustand& zustand : KDXZustand) {
        if (zustand.Adresse != 0 && !zustand.Geschlossen) {
            SchnittstelleBelegt = true;
            break;
        }
    }
    if (!SchnittstelleBelegt) {
        if (BusVorhanden())
            Bus().KLCloseCom();
        // No instrument window is left: the next search opens the port and the polling may go on.
        d->portBeimSchliessenZu = false;
        SetzeKnopfAktiv(7, true);
    } else {
        SetzeKnopfAktiv(7, false);
    }
    // The Interface entries follow the button: the port must not change under open instruments.
    const bool frei = KnopfAktiv(7);
    d->mnu_KSchnittstelle->setEnabled(frei);
    for (InstrumentWindow* fenster : KDXFenster) {
        if (fenster)
            fenster->SchnittstellenEintragAktiv(frei);
    }
}

// KDX_Aktiv ends as the highest index of an open entry with a positive address, or 0 when there is
// none. For example, open addressed entries 1 and 3 give 3.
void MDI::KDXButtonsAus() {
    KDX_Aktiv = 0;
    for (int i = 0; i < KDXZustand.size(); ++i) {
        if (!KDXZustand[i].Geschlossen && KDXZustand[i].Adresse > 0)
            KDX_Aktiv = i;
    }
    SetzeKnopfAktiv(2, false);
    SetzeKnopfAktiv(3, false);
}

void MDI::CheckMDIMenues() {
    // The logger state of every open logger is read; nothing here depends on it yet.
    for (int i = 1; i < KDXZustand.size() && i < KDXFenster.size(); ++i) {
        InstrumentWindow* fenster = KDXFenster[i];
        if (KDXZustand[i].Geschlossen || !fenster || !fenster->IsLogger())
            continue;
        [[maybe_unused]] const qint32 datensaetze = fenster->Info_Datensaetze();
        [[maybe_unused]] const bool aufzeichnung = fenster->IsAktiv();
    }
}

void MDI::DruckerSetup() {
    // The only failure of the printer dialog is its cancel, which is not reported.
    DruckerDialog(this, windowTitle());
}

// Matches the current sub-window against the open table entries from index 1; a current window
// that belongs to no open instrument gives nullptr.
InstrumentWindow* MDI::AktivesInstrumentfenster() const {
    QMdiSubWindow* aktiv = d->area->currentSubWindow();
    if (!aktiv)
        return nullptr;
    for (int i = 1; i < KDXZustand.size() && i < KDXFenster.size(); ++i) {
        if (!KDXZustand[i].Geschlossen && KDXFenster[i] && KDXFenster[i]->Unterfenster() == aktiv)
            return KDXFenster[i];
    }
    return nullptr;
}

void MDI::ZeigeSuchdialog() {
    frm_KDXOeffnen::Zeigen(this);
}

void MDI::ZeigeSchnittstellendialog() {
    // Only an accepted change refreshes the port shown in the status bar.
    frm_ConfigCom dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        ZeigePortImStatus();
}

void MDI::ZeigeSprachdialog() {
    frm_ConfigSprache dialog(this);
    dialog.exec();
}

void MDI::ZeigeInfo() {
    frm_SoftInfo dialog(this);
    dialog.exec();
}

// A request from a later program start that arrives while Laden() runs is only noted, and is
// answered by NachVorne once loading is done; after that, requests go to NachVorne directly. The
// lambda refers to a local flag, so its connection must be removed before this function returns.
void MDI::Laden(EinzelInstanz& instanz) {
    bool uebergabeWartet = false;
    const auto vorab =
        connect(&instanz, &EinzelInstanz::Aktivieren, this, [&uebergabeWartet] { uebergabeWartet = true; });
    Laden();
    disconnect(vorab);
    connect(&instanz, &EinzelInstanz::Aktivieren, this, &MDI::NachVorne);
    if (uebergabeWartet)
        NachVorne();
}

void MDI::NachVorne() {
    // A minimised window is restored first, so that raise and activateWindow bring a visible
    // window to the front.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}
