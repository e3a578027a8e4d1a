// The 800 ms polling of the open instrument windows.
#include "shell/MainWindowImpl.h"
#include "shell/ProgramState.h"
#include "shell/WindowTable.h"

void MDI::TimerTick() {
    if (SucheAktiv || FensterLaedt)
        return;
    if (KDX_Aktiv == 0)
        return;
    // A tick that waits in a message (lost connection, unsaved data) lets timer events through:
    // the next ticks must not poll the same instruments meanwhile.
    if (d->tickLaeuft)
        return;
    d->tickLaeuft = true;
    try {
        for (int i = 1; i < KDXZustand.size() && i < KDXFenster.size(); ++i) {
            // A search or a window load may have started while a message was open.
            if (SucheAktiv || FensterLaedt)
                break;
            const FensterZustand zustand = KDXZustand[i];
            InstrumentWindow* fenster = KDXFenster[i];
            if (zustand.Adresse == 0 || zustand.Geschlossen || !fenster || fenster->LesenAktiv())
                continue;
            fenster->CheckLoggerDaten();
            if (!fenster->LeseEchtzeit())
                fenster->Entladen();
        }
    } catch (...) {
        // A failing tick ends silently; the next one starts fresh.
    }
    d->tickLaeuft = false;
}
