/*
 * The counter runs 1 to 7: ticks 2, 4 and 6 read the record count, and tick 7 resets it and reads
 * the state.
 */
#include "window/model/Takt.h"

namespace {
constexpr int TakteJeZustand = 6;
}

Taktschritt NaechsterTakt(int& taktzaehler) {
    Taktschritt schritt;
    ++taktzaehler;
    schritt.datensaetzeLesen = taktzaehler % 2 == 0;
    if (taktzaehler > TakteJeZustand) {
        taktzaehler = 0;
        schritt.zustandLesen = true;
    }
    return schritt;
}
