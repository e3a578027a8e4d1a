#include "bus/Uebertragung.h"

#include "bus/BusLibrary.h"
#include "bus/CurrentBus.h"

qint16 Uebertrage(int adresse, qint32 code, double& wert, qint32& zahl) {
    qint16 wort = 0;
    return Bus().KLTransmit(adresse, code, &wort, &wert, &zahl);
}
