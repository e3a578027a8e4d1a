// Closing of the main window and the Exit command.
#include "base/ProgramState.h"
#include "base/WindowTable.h"
#include "bus/BusLibrary.h"
#include "bus/CurrentBus.h"
#include "search/frm_KDXOeffnen.h"
#include "shell/Fensterposition.h"
#include "shell/MainWindowImpl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScopeGuard>
#include <QTimer>

namespace {
void SchliessePort() {
    if (BusVorhanden())
        Bus().KLCloseCom();
}
} // namespace

void MDI::closeEvent(QCloseEvent* event) {
    if (d->sofortBeenden) {
        d->timer->stop();
        event->accept();
        return;
    }

    // Before anything closes, every window with unwritten edits asks once; a No keeps all open.
    // A window with data marked changed asks its own question in its closing instead. No tick
    // runs meanwhile.
    const bool tickte = d->timer->isActive();
    d->timer->stop();
    for (int i = 1; i < KDXZustand.size() && i < KDXFenster.size(); ++i) {
        if (KDXZustand[i].Geschlossen || KDXZustand[i].Geaendert || !KDXFenster[i])
            continue;
        if (!KDXFenster[i]->UngeschriebenesVerwerfen()) {
            if (tickte)
                d->timer->start();
            event->ignore();
            return;
        }
    }
    // From here no window asks about its edits again, and no box's check reaches the bus through
    // the focus loss of a closing window; a cancelled closing brings both back.
    ProgrammSchliesst = true;
    auto schliessenEnde = qScopeGuard([] { ProgrammSchliesst = false; });

    // No tick may reach the bus while the windows close (their questions let timer events through).
    d->timer->stop();
    d->portBeimSchliessenZu = true;
    SchliessePort();

    // Every instrument window runs its own closing; one that is cancelled keeps the program open.
    for (int i = 1; i < KDXZustand.size(); ++i) {
        if (KDXZustand[i].Geschlossen)
            continue;
        InstrumentWindow* fenster = i < KDXFenster.size() ? KDXFenster[i] : nullptr;
        if (!fenster) {
            KDXZustand[i].Geschlossen = true; // a slot without a window holds nothing to close
            continue;
        }
        if (!fenster->Entladen())
            break;
    }

    SpeichereFensterposition(*this);
    SchliessePort();
    frm_KDXOeffnen::Entladen();

    if (FensterOffen()) {
        // The windows kept open get no requests from the timer while the port is closed.
        d->timer->start();
        event->ignore();
        return;
    }
    d->portBeimSchliessenZu = false;
    schliessenEnde.dismiss(); // the program ends: nothing is checked any more
    event->accept();
}

void MDI::mnu_DEnde_Click() {
    if (FensterOffen())
        return;
    // The program ends at once: the placement is not stored.
    d->sofortBeenden = true;
    SchliessePort();
    frm_KDXOeffnen::Entladen();
    close();
    QCoreApplication::quit();
}
