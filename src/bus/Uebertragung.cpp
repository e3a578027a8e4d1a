/*
 * Sends single KLTransmit requests through the current bus and answers -23 without sending when no
 * bus is present or the base address or channel is invalid.
 */
#include "bus/Uebertragung.h"

#include "bus/BusLibrary.h"
#include "bus/CurrentBus.h"
#include "bus/RequestCodes.h"

qint16 Uebertrage(int adresse, qint32 code, double& wert, qint32& zahl) {
    if (!BusVorhanden())
        return Status::KeineAntwort;
    qint16 wort = 0;
    return Bus().KLTransmit(adresse, code, &wort, &wert, &zahl);
}

qint16 UebertrageKanal(int basis, int kanal, qint32 code, double& wert, qint32& zahl) {
    if (basis <= 0 || kanal < 1)
        return Status::KeineAntwort;
    return Uebertrage(basis + kanal - 1, code, wert, zahl);
}
