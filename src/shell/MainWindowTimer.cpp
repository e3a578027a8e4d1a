// The 800 ms polling of the open instrument windows.
#include "base/ProgramState.h"
#include "base/WindowTable.h"
#include "bus/BusFaden.h"
#include "shell/MainWindowImpl.h"

#include <QPointer>
#include <cstdio>

// A tick goes through the windows one after another. A window may answer later (its requests go
// to the bus thread without waiting); the tick then goes on from the event loop, so the user is
// never held while it runs. A tick still running when the next is due makes that one skip.
void MDI::TimerTick() {
    // Answers held for a transfer that has ended go on now at the latest.
    NebenbeiFortsetzen();
    if (SucheAktiv || FensterLaedt)
        return;
    if (KDX_Aktiv == 0)
        return;
    // The closing closed the port: until the last window is gone no request goes out, and no
    // window the user kept (to save its data) is declared lost.
    if (d->portBeimSchliessenZu)
        return;
    // Also a tick that waits in a message (lost connection, unsaved data) lets timer events
    // through: the next ticks must not poll the same instruments meanwhile.
    if (d->tickLaeuft)
        return;
    d->tickLaeuft = true;
    d->tickIndex = 1;
    ++d->tickNummer;
    TickWeiter();
}

bool MDI::TickLaeuft() const {
    return d->tickLaeuft;
}

void MDI::TickWeiter() {
    while (d->tickLaeuft) {
        const int i = d->tickIndex++;
        // A search, a window load or the closing may have started while a message was open.
        if (SucheAktiv || FensterLaedt || d->portBeimSchliessenZu) {
            d->tickLaeuft = false;
            return;
        }
        if (i >= KDXZustand.size() || i >= KDXFenster.size()) {
            d->tickLaeuft = false;
            d->letzterTickfehler.clear();
            return;
        }
        const FensterZustand zustand = KDXZustand[i];
        InstrumentWindow* fenster = KDXFenster[i];
        if (zustand.Adresse == 0 || zustand.Geschlossen || !fenster || fenster->LesenAktiv())
            continue;
        d->tickFenster = fenster;
        d->tickAntwort.reset();
        d->tickImAufruf = true;
        const QPointer<MDI> selbst(this);
        const quint64 nummer = d->tickNummer;
        try {
            fenster->Abfragen([selbst, nummer](TaktErgebnis e) {
                if (selbst)
                    selbst->FensterAbgefragt(nummer, e);
            });
        } catch (const std::exception& e) {
            TickFehler(e.what());
            return;
        } catch (...) {
            TickFehler("unknown exception");
            return;
        }
        d->tickImAufruf = false;
        if (!d->tickAntwort)
            return; // goes on in FensterAbgefragt
        if (!Auswerten(i, fenster, *d->tickAntwort))
            return;
    }
}

void MDI::FensterAbgefragt(quint64 nummer, TaktErgebnis ergebnis) {
    if (nummer != d->tickNummer || !d->tickLaeuft)
        return;
    if (d->tickImAufruf) {
        d->tickAntwort = ergebnis;
        return;
    }
    if (Auswerten(d->tickIndex - 1, d->tickFenster, ergebnis))
        TickWeiter();
}

bool MDI::Auswerten(int i, InstrumentWindow* fenster, TaktErgebnis ergebnis) {
    if (ergebnis == TaktErgebnis::Fehler) {
        TickFehler("a window's polling failed");
        return false;
    }
    if (ergebnis == TaktErgebnis::Verloren && i < KDXFenster.size() && KDXFenster[i] == fenster) {
        try {
            fenster->Entladen();
        } catch (const std::exception& e) {
            TickFehler(e.what());
            return false;
        } catch (...) {
            TickFehler("unknown exception");
            return false;
        }
    }
    return true;
}

void MDI::TickFehler(const char* was) {
    // A failing tick ends silently for the user; the next one starts fresh. The failure is
    // written once to the program's log, not again on every tick while it lasts.
    d->tickLaeuft = false;
    const QString text = QString::fromLocal8Bit(was);
    if (text != d->letzterTickfehler) {
        std::fprintf(stderr, "KDXKonfig: polling tick failed: %s\n", qPrintable(text));
        d->letzterTickfehler = text;
    }
}
