/*
 * Reads and writes instrument parameters through request 248 and converts between pairs of 16-bit
 * words and floating-point or date values with the current bus's library. Each function passes its
 * status through unchanged.
 */
#include "bus/Parameterzugriff.h"

#include "bus/BusLibrary.h"
#include "bus/CurrentBus.h"
#include "bus/RequestCodes.h"
#include "bus/Uebertragung.h"

qint16 ParameterLesen(int adresse, int n, qint32& wert) {
    double nummer = n;
    qint32 zahl = 0;
    const qint16 status = Uebertrage(adresse, Anfrage::Parameter, nummer, zahl);
    // wert changes only on Ok, and then to the low 16 bits only, so an answer of -1 becomes 65535.
    if (status == Status::Ok)
        wert = zahl & 0xFFFF;
    return status;
}

qint16 ParameterSchreiben(int adresse, int n, qint32& wert) {
    double nummer = n + Parameterzugriff::Schreiben;
    return Uebertrage(adresse, Anfrage::Parameter, nummer, wert);
}

qint16 SchreibfreigabeSenden(int adresse) {
    qint32 wort = Parameterzugriff::SchreibfreigabeWort;
    return ParameterSchreiben(adresse, Parameterzugriff::SchreibfreigabeNummer, wort);
}

qint32 IntsZuFloat(qint32 wort1, qint32 wort2, float& ergebnis) {
    return Bus().ConvertIntsToFloat(static_cast<qint16>(wort1 & 0xFFFF), static_cast<qint16>(wort2 & 0xFFFF),
                                    &ergebnis);
}

qint32 IntsZuDatum(qint32 wort1, qint32 wort2, double& ergebnis) {
    return Bus().ConvertIntsToDate(static_cast<qint16>(wort1 & 0xFFFF), static_cast<qint16>(wort2 & 0xFFFF),
                                   &ergebnis);
}

qint32 FloatZuInts(float wert, qint32& wort1, qint32& wort2) {
    qint16 a = 0;
    qint16 b = 0;
    const qint32 status = Bus().ConvertFloatToInts(wert, &a, &b);
    // The words come back as 0..65535, so -1 from the library becomes 65535; a word the library
    // does not write stays 0.
    wort1 = static_cast<quint16>(a);
    wort2 = static_cast<quint16>(b);
    return status;
}
