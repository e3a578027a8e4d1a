// The 800 ms polling of the open instrument windows.
#include "shell/MainWindowImpl.h"
#include "shell/ProgramState.h"
#include "shell/WindowTable.h"

#include <QScopeGuard>
#include <cstdio>
#include <exception>

void MDI::TimerTick() {
    if (SucheAktiv || FensterLaedt)
        return;
    if (KDX_Aktiv == 0)
        return;
    // The closing closed the port: until the last window is gone no request goes out, and no
    // window the user kept (to save its data) is declared lost.
    if (d->portBeimSchliessenZu)
        return;
    // A tick that waits in a message (lost connection, unsaved data) lets timer events through:
    // the next ticks must not poll the same instruments meanwhile.
    if (d->tickLaeuft)
        return;
    d->tickLaeuft = true;
    const auto ende = qScopeGuard([this] { d->tickLaeuft = false; });
    try {
        for (int i = 1; i < KDXZustand.size() && i < KDXFenster.size(); ++i) {
            // A search, a window load or the closing may have started while a message was open.
            if (SucheAktiv || FensterLaedt || d->portBeimSchliessenZu)
                break;
            const FensterZustand zustand = KDXZustand[i];
            InstrumentWindow* fenster = KDXFenster[i];
            if (zustand.Adresse == 0 || zustand.Geschlossen || !fenster || fenster->LesenAktiv())
                continue;
            fenster->CheckLoggerDaten();
            if (!fenster->LeseEchtzeit())
                fenster->Entladen();
        }
        d->letzterTickfehler.clear();
    } catch (const std::exception& fehler) {
        // A failing tick ends silently for the user; the next one starts fresh. The failure is
        // written once to the program's log, not again on every tick while it lasts.
        const QString text = QString::fromLocal8Bit(fehler.what());
        if (text != d->letzterTickfehler) {
            std::fprintf(stderr, "KDXKonfig: polling tick failed: %s\n", qPrintable(text));
            d->letzterTickfehler = text;
        }
    }
}
