#include "bus/CurrentBus.h"

#include "bus/Bildtaktbus.h"
#include "bus/BusFaden.h"
#include "bus/BusLibrary.h"
#include "bus/Busspur.h"
#include "bus/MitschreibenderBus.h"

#include <memory>

namespace {
BusLibrary* aktuellerBus = nullptr; // the recording library around the one set
std::unique_ptr<MitschreibenderBus> mitschrift;
std::unique_ptr<BusFaden> faden;
std::unique_ptr<Bildtaktbus> bildtakt; // without the bus thread
QString aktuelleBeschreibung;
int stand = 0;
} // namespace

BusLibrary& Bus() {
    Q_ASSERT(aktuellerBus);
    return faden ? faden->Stellvertreter() : bildtakt ? *bildtakt : *aktuellerBus;
}

bool BusVorhanden() {
    return aktuellerBus != nullptr;
}

void SetzeBus(BusLibrary* bus, const QString& beschreibung) {
    SetzeBus(bus, beschreibung, bus && BusFadenEingestellt());
}

void SetzeBus(BusLibrary* bus, const QString& beschreibung, bool mitFaden) {
    faden.reset(); // the last call of the old library ends on its thread
    bildtakt.reset();
    // Every call passes the bus monitor's recording, on whichever thread makes it.
    mitschrift.reset();
    if (bus) {
        BusspurStarten();
        mitschrift = std::make_unique<MitschreibenderBus>(*bus);
    }
    aktuellerBus = mitschrift.get();
    ++stand;
    aktuelleBeschreibung = beschreibung;
    if (mitschrift && mitFaden)
        faden = std::make_unique<BusFaden>(*mitschrift);
    else if (mitschrift)
        bildtakt = std::make_unique<Bildtaktbus>(*mitschrift);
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
