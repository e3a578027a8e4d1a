#pragma once

#include "pages/model/PageRequests.h"
#include "window/BusTransfer.h"

// The bus runs of the alarm and correction pages. The pages report a failed request themselves
// (the library's text of the status, or nothing where a page reads silently), so the lost
// instrument adds no message of its own and keeps its address: the polling timer finds it gone on
// its next tick, says so and closes the window. Meanwhile the run sends nothing more.
inline BusTransfer::Optionen Seitenlauf() {
    BusTransfer::Optionen optionen;
    optionen.verlorenMeldung = [](qint16) {};
    optionen.adresseBehalten = true;
    return optionen;
}

// A write of the pages: the same, with the status-bar line that names it (%1 the caption).
inline BusTransfer::Optionen Seitenlauf(const QString& erledigt) {
    BusTransfer::Optionen optionen = Seitenlauf();
    optionen.erledigt = erledigt;
    return optionen;
}

// The pages' request function on a run.
inline KanalSender Sender(BusTransfer& lauf) {
    return [&lauf](int kanal, qint32 code, double wert, qint32 zahl) {
        Antwort a;
        a.wert = wert;
        a.zahl = zahl;
        a.status = lauf.Sende(code, a.wert, a.zahl, kanal);
        return a;
    };
}
