#pragma once

#include <QtGlobal>

// The bus requests of the alarm and correction pages, without widgets.

// One KLTransmit: the Double and the 32-bit value go in and come back as the instrument left them.
struct Antwort {
    qint16 status = 0;
    double wert = 0.0;
    qint32 zahl = 0;
};
Antwort Sende(int adresse, qint32 code, double wert = 0.0, qint32 zahl = 0);

// An item the instrument may offer: read, and whether the instrument takes a write of it.
template <typename T> struct Eintrag {
    bool angeboten = false;
    T wert{};
    bool schreibbar = false;
};

// The alarm items of one channel.
struct AlarmDaten {
    Eintrag<bool> schalter;
    Eintrag<double> min;
    Eintrag<double> max;
    Eintrag<qint32> delay;
    Eintrag<bool> hupe;
};

// Reads the alarm items of the channel at this address, each followed by a write test with the
// value just read. -38 leaves an item not offered; any other non-zero status of a read stops
// and is returned. 0 when every item was read.
qint16 AlarmDatenLesen(int adresse, AlarmDaten& daten);

// A correction (or any floating item that comes with its decimals).
struct Korrektur {
    qint16 status = 0; // of the read
    double wert = 0.0;
    qint32 stellen = 0;
    bool schreibbar = false;
    bool lesbar() const { return status == 0; }
};

// Reads with leseCode; when that answers 0, writes the same value and decimals back with
// schreibCode as a write test.
Korrektur KorrekturLesen(int adresse, qint32 leseCode, qint32 schreibCode);

// Rounds a typed number to whole minutes, halves to even. False when it does not fit 32 bits.
bool GanzeZahl(double wert, qint32& ergebnis);
