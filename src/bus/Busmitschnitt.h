#pragma once

#include <QByteArray>
#include <QVector>
#include <QtGlobal>
#include <memory>

// The library's functions as the monitor names them.
enum class BusFunktion : quint8 {
    KLOpenCom,
    KLCloseCom,
    KLSysinit,
    KLReadID,
    KLReadAddress,
    KLTransmit,
    KLTransmitString,
    GetUnit,
    GetMeasurement,
    GetType,
    GetErrorMessageRet,
    GetErrorMessageFL,
    GetVersionNumber,
    ConvertIntsToFloat,
    ConvertIntsToDate,
    ConvertFloatToInts,
    SearchForComPorts
};
constexpr int BusFunktionenAnzahl = 17;
const char* BusFunktionName(BusFunktion funktion);
// Does the function answer a status (negative = failure)? Otherwise its result is a value.
bool LiefertStatus(BusFunktion funktion);
bool HatErgebnis(BusFunktion funktion);

// One call of the bus library as the monitor keeps it: fixed size, nothing formatted, so that
// recording costs a copy. Which argument sits where depends on the function (Mitschnittformat).
struct BusAufruf {
    quint64 nummer = 0;   // counts the calls since program start, from 1
    qint64 startNs = 0;   // since program start
    qint64 wandMs = 0;    // wall clock, ms since 1970 (UTC)
    qint64 dauerNs = 0;   // the call's own time in the library
    double wertEin[2]{};  // Double arguments in (two with the record-time request)
    double wertAus[2]{};  // and out
    qint32 adresse = -1;  // bus address of KLTransmit(String); -1: the call has none
    qint32 code = 0;      // request code of KLTransmit(String)
    qint32 ein[3]{};      // integer arguments in
    qint32 aus[3]{};      // and out
    qint32 ergebnis = 0;  // the function's result
    quint16 fenster = 0;  // the window the address belonged to (Busfenster), 0 none
    quint16 bytesEin = 0; // bytes of a buffer going in, and coming out (a string call, a text)
    quint16 bytesAus = 0;
    quint64 bytePos = 0; // where they start in the byte store: the bytes in, then the bytes out
    BusFunktion funktion = BusFunktion::GetVersionNumber;
    quint8 werte = 0; // Double arguments in use: 0, 1 or 2
};

// A recorded call with its bytes (empty when the byte store has overwritten them meanwhile).
struct BusAufrufEintrag {
    BusAufruf aufruf;
    QByteArray ein;
    QByteArray aus;
    bool bytesVerloren = false;
};

// The last calls of the bus library: a ring of fixed records and a ring of bytes, both allocated
// once. Recording holds a lock only to copy one record and its bytes, so any thread may record.
class Busmitschnitt {
public:
    static constexpr int Standardgroesse = 20000;
    static constexpr int StandardBytes = 2 * 1024 * 1024;
    explicit Busmitschnitt(int groesse = Standardgroesse, int bytes = StandardBytes);
    ~Busmitschnitt();
    Busmitschnitt(const Busmitschnitt&) = delete;
    Busmitschnitt& operator=(const Busmitschnitt&) = delete;

    // Gives the call its number (returned) and keeps it, pushing out the oldest when the ring is full.
    quint64 Aufnehmen(BusAufruf aufruf, const quint8* ein, int einLaenge, const quint8* aus, int ausLaenge);
    // The calls after number nach that the ring still holds, oldest first.
    QVector<BusAufrufEintrag> Seit(quint64 nach = 0) const;
    // The number of the last call recorded (0: none since start).
    quint64 LetzteNummer() const;
    // Forgets what the ring holds; the numbering goes on.
    void Leeren();
    int Groesse() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The program's one recording of its bus calls (always on).
Busmitschnitt& Mitschnitt();
