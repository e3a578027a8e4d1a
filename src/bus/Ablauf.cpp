#include "bus/Ablauf.h"

#include "bus/BusFaden.h"
#include "bus/BusLibrary.h"
#include "bus/CurrentBus.h"
#include "bus/RequestCodes.h"

// The request and its answer, shared with the bus thread: a procedure dropped meanwhile leaves
// the thread writing into this, never into the procedure's frame.
struct AnfrageNebenbei::Antwort {
    double wert[2] = {0.0, 0.0};
    qint32 zahl = 0;
    qint16 status = 0;
};

bool AnfrageNebenbei::Senden(std::coroutine_handle<> h, std::weak_ptr<std::function<bool()>> leben,
                             bool synchron) {
    antwort = std::make_shared<Antwort>();
    antwort->wert[0] = wert[0];
    if (zweiWerte)
        antwort->wert[1] = wert[1];
    antwort->zahl = *zahl;
    // A window without an instrument (none, or lost) sends nothing.
    if (adresse <= 0) {
        antwort->status = Status::KeineAntwort;
        return false;
    }
    BusFaden* faden = AktuellerBusFaden();
    if (synchron) {
        qint16 wort = 0;
        antwort->status = Bus().KLTransmit(adresse, code, &wort, antwort->wert, &antwort->zahl);
        return false; // goes on at once
    }
    // The paused procedure goes on with the answer unless it was dropped meanwhile; its owner may
    // hold the answer back.
    const auto weiter = [h, leben] {
        if (!leben.expired())
            h.resume();
    };
    const auto halten = [leben] {
        const auto besitzer = leben.lock();
        return besitzer && *besitzer && (*besitzer)();
    };
    if (!faden) {
        // From the event loop, one request per turn, never between two requests of a run, as the
        // bus thread would send it; a procedure dropped meanwhile sends nothing.
        NebenbeiAufDerOberflaeche(
            [a = antwort, adresse = adresse, code = code, leben] {
                if (leben.expired())
                    return;
                qint16 wort = 0;
                a->status = Bus().KLTransmit(adresse, code, &wort, a->wert, &a->zahl);
            },
            weiter, halten);
        return true;
    }
    faden->Nebenbei(
        [a = antwort, adresse = adresse, code = code](BusLibrary& bibliothek) {
            qint16 wort = 0;
            a->status = bibliothek.KLTransmit(adresse, code, &wort, a->wert, &a->zahl);
        },
        weiter, halten);
    return true;
}

qint16 AnfrageNebenbei::await_resume() {
    wert[0] = antwort->wert[0];
    if (zweiWerte)
        wert[1] = antwort->wert[1];
    *zahl = antwort->zahl;
    return antwort->status;
}
