#pragma once

#include "bus/Ablauf.h"

#include <QtGlobal>

class BusTransfer;
struct InstrumentFields;

// The logger guard of the pages that write to the instrument: asks the instrument for its record
// count (request 228), sets felder.LoggerHatDaten and returns it. A refused request (-38) or any
// error counts as "no records". Info_Datensaetze is left alone.
bool CheckLoggerDaten(InstrumentFields& felder);
// The same inside a transfer: the request is one of the run's, so a lost instrument ends the run
// here (with the run's one message) and counts as "no records".
bool CheckLoggerDaten(BusTransfer& transfer);
// The guard as the first request of a write: true when the write must not go on, because the
// instrument was lost (the run has said so) or its logger holds records (text 772 shown).
bool LoggerSperrtSchreiben(BusTransfer& transfer);
// The same as a procedure of the timer tick (bus/Ablauf.h).
Ablauf<bool> CheckLoggerDatenAblauf(InstrumentFields& felder);

// The time of the first record of a cyclic logger: the last record's time less (count - 1)
// cycles. Day-count dates.
double ErsterZyklischerDatensatz(double letzterDatensatz, qint32 datensaetze, qint32 zykluszeitSekunden);

// The logger state of one instrument as the window keeps it. The record count itself lives in
// InstrumentFields::Info_Datensaetze, which the pages see too.
class LoggerZustand {
public:
    explicit LoggerZustand(InstrumentFields& felder) : f(felder) {}

    bool HatLogger = false;      // the logger item request answered
    bool LoggerEin = false;      // logger item 50 is non-zero
    bool LoggerZyklisch = false; // logger item 51 is 1
    qint32 LoggerZykluszeit = 0; // seconds
    qint32 LoggerStatus = 0;     // state code of request 229
    bool IsAktiv = false;        // recording (state neither 0 nor 7)
    double ErsterDatensatz = 0.0;
    double LetzterDatensatz = 0.0;
    int Taktzaehler = 0; // successful clock readings since the last full logger read

    bool LoggerDeaktiviert() const { return HatLogger && !LoggerEin; }

    // Reads the whole logger state; returns the record count, 0 when it stopped early. Fields
    // keep what was read up to a failing request.
    qint32 LeseLoggerzustand();
    Ablauf<qint32> LeseLoggerzustandAblauf();

    // Back to "no logger known" (a window that serves another instrument).
    void Zuruecksetzen();

private:
    InstrumentFields& f;
};
