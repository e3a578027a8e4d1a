#include "bus/CurrentBus.h"

#include "bus/BusFaden.h"
#include "bus/BusLibrary.h"

#include <memory>

namespace {
BusLibrary* aktuellerBus = nullptr;
std::unique_ptr<BusFaden> faden;
QString aktuelleBeschreibung;
int stand = 0;
} // namespace

BusLibrary& Bus() {
    Q_ASSERT(aktuellerBus);
    return faden ? faden->Stellvertreter() : *aktuellerBus;
}

bool BusVorhanden() {
    return aktuellerBus != nullptr;
}

void SetzeBus(BusLibrary* bus, const QString& beschreibung) {
    SetzeBus(bus, beschreibung, bus && BusFadenEingestellt());
}

void SetzeBus(BusLibrary* bus, const QString& beschreibung, bool mitFaden) {
    faden.reset(); // the last call of the old library ends on its thread
    aktuellerBus = bus;
    ++stand;
    aktuelleBeschreibung = beschreibung;
    if (bus && mitFaden)
        faden = std::make_unique<BusFaden>(*bus);
}

BusFaden* AktuellerBusFaden() {
    return faden.get();
}

int BusStand() {
    return stand;
}

QString BusBeschreibung() {
    return aktuelleBeschreibung;
}
