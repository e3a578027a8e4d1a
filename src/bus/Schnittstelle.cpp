#include "bus/Schnittstelle.h"

#include "bus/BusLibrary.h"
#include "bus/CurrentBus.h"
#include "bus/RequestCodes.h"

namespace {
constexpr qint32 ErsteGeschwindigkeit = 4800;
constexpr qint32 ErsterModus = 8;
constexpr qint32 ZweiteGeschwindigkeit = 3840;
constexpr qint32 ZweiterModus = 10;
// The probe reads the value of whatever answers at address 1.
constexpr qint32 Probeadresse = 1;

// A 32-bit status as 16 bits without losing its sign.
qint16 Status16(qint32 status) {
    return static_cast<qint16>(qBound<qint32>(-32768, status, 32767));
}
} // namespace

qint16 OeffneSchnittstelle(int port) {
    BusLibrary& bus = Bus();
    const qint32 status = bus.KLOpenCom(port, ErsteGeschwindigkeit, ErsterModus);

    qint16 wort = 0;
    double wert = 0.0;
    qint32 zahl = 0;
    const qint16 probe = bus.KLTransmit(Probeadresse, Anfrage::Messwert, &wort, &wert, &zahl);
    if (probe != Status::Geschwindigkeit)
        return Status16(status);

    bus.KLCloseCom();
    return Status16(bus.KLOpenCom(port, ZweiteGeschwindigkeit, ZweiterModus));
}
