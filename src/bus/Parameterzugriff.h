#pragma once

#include <QtGlobal>

// The parameter memory of request 248, shared by the curve, material, pressure, identifier and
// calibration pages. Parameter n (below 256) reads into the 32-bit value; n + 256 writes it.
// Every function returns the request's status and sends exactly one request.

// Reads parameter n; the word comes back unsigned (0..65535) as the instrument holds it.
qint16 ParameterLesen(int adresse, int n, qint32& wert);
// Writes the word into parameter n. wert goes in and comes back as the instrument left it
// (on -44 the applied value).
qint16 ParameterSchreiben(int adresse, int n, qint32& wert);
// The write-enable word into parameter 249 (Double 505) before a bulk write.
qint16 SchreibfreigabeSenden(int adresse);

// Parameter values are 16-bit words; readers treat values above 32767 as negative.
constexpr qint32 MitVorzeichen(qint32 wort) {
    const qint32 w = wort & 0xFFFF;
    return w > 32767 ? w - 65536 : w;
}

// The library's conversions (Part of the bus library's functions); each returns its status.
qint32 IntsZuFloat(qint32 wort1, qint32 wort2, float& ergebnis);
qint32 IntsZuDatum(qint32 wort1, qint32 wort2, double& ergebnis);
qint32 FloatZuInts(float wert, qint32& wort1, qint32& wort2);
