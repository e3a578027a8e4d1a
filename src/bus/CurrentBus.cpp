#include "bus/CurrentBus.h"

#include "bus/BusLibrary.h"

namespace {
BusLibrary* aktuellerBus = nullptr;
QString aktuelleBeschreibung;
} // namespace

BusLibrary& Bus() {
    Q_ASSERT(aktuellerBus);
    return *aktuellerBus;
}

bool BusVorhanden() {
    return aktuellerBus != nullptr;
}

void SetzeBus(BusLibrary* bus, const QString& beschreibung) {
    aktuellerBus = bus;
    aktuelleBeschreibung = beschreibung;
}

QString BusBeschreibung() {
    return aktuelleBeschreibung;
}
