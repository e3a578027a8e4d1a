/*
 * Reads an instrument's logger over the bus: a record-count guard with a timer procedure, a
 * synchronous wrapper and a form run inside a transfer, the first-record time of a cyclic logger,
 * and LoggerZustand's full state read. LeseLoggerzustandAblauf asks in a fixed order: logger item,
 * preparation, mode, cycle time, status, channel count, then record count or record times. It
 * stops at the first failing request.
 */
#include "window/LoggerState.h"

#include "base/Messages.h"
#include "base/Texts.h"
#include "bus/RequestCodes.h"
#include "window/BusTransfer.h"
#include "window/InstrumentFields.h"
#include "window/model/Geraeteerkennung.h"

namespace {
bool LoggerDatenAus(InstrumentFields& felder, qint16 status, qint32 anzahl) {
    // A negative status, such as a refused request, gives false whatever count came back.
    felder.LoggerHatDaten = status >= 0 && anzahl != 0;
    return felder.LoggerHatDaten;
}
} // namespace

bool CheckLoggerDaten(InstrumentFields& felder) {
    return CheckLoggerDatenAblauf(felder).Synchron();
}

Ablauf<bool> CheckLoggerDatenAblauf(InstrumentFields& felder) {
    double wert = 0.0;
    qint32 anzahl = 0;
    const qint16 status =
        co_await AnfrageNebenbei(felder.Basisadresse, Anfrage::LoggerDatensaetze, &wert, &anzahl);
    co_return LoggerDatenAus(felder, status, anzahl);
}

bool CheckLoggerDaten(BusTransfer& transfer) {
    double wert = 0.0;
    qint32 anzahl = 0;
    const qint16 status = transfer.Sende(Anfrage::LoggerDatensaetze, wert, anzahl);
    return LoggerDatenAus(transfer.Felder(), status, anzahl);
}

bool LoggerSperrtSchreiben(BusTransfer& transfer) {
    const bool loggerdaten = CheckLoggerDaten(transfer);
    // The loss is checked before the count: after a loss true is returned with no second message.
    if (transfer.Verloren())
        return true;
    if (loggerdaten)
        Meldung(TextFor(772), transfer.Felder().Caption, MeldungSymbol::Ausruf);
    return loggerdaten;
}

double ErsterZyklischerDatensatz(double letzterDatensatz, qint32 datensaetze, qint32 zykluszeitSekunden) {
    // Example: last record 45000.5, 3 records, 3600 s cycle: 45000.5 - 2 * 3600 / 86400 =
    // 45000.4167. One record gives the last time itself.
    return letzterDatensatz - static_cast<double>(datensaetze - 1) * zykluszeitSekunden / 86400.0;
}

void LoggerZustand::Zuruecksetzen() {
    HatLogger = LoggerEin = LoggerZyklisch = IsAktiv = false;
    LoggerZykluszeit = LoggerStatus = 0;
    ErsterDatensatz = LetzterDatensatz = 0.0;
    Taktzaehler = 0;
    // The count and flag the pages read are cleared with the window's own state.
    f.Info_Datensaetze = 0;
    f.LoggerHatDaten = false;
}

qint32 LoggerZustand::LeseLoggerzustand() {
    return LeseLoggerzustandAblauf().Synchron();
}

Ablauf<qint32> LoggerZustand::LeseLoggerzustandAblauf() {
    const int adresse = f.Basisadresse;
    // A window without an instrument (none, or lost) asks nothing and keeps what it knew.
    if (adresse <= 0)
        co_return 0;
    // Cleared before any request, so any early return leaves these two false.
    HatLogger = false;
    IsAktiv = false;

    double item = KonfigItem::LoggerEin;
    qint32 ein = 0;
    qint16 status = co_await AnfrageNebenbei(adresse, Anfrage::KonfigLesen, &item, &ein);
    // No logger offered: the count is cleared and HatLogger stays false. Other errors leave the
    // count as it was.
    if (status == Status::NichtAngeboten) {
        f.Info_Datensaetze = 0;
        co_return 0;
    }
    if (status != Status::Ok)
        co_return 0;
    HatLogger = true;
    if (ein == 0) {
        LoggerEin = false;
        f.Info_Datensaetze = 0;
        co_return 0;
    }
    LoggerEin = true;

    double vorbereiten = KonfigItem::LoggerEin;
    qint32 null = 0;
    // The answer of the preparation request is not checked; the mode read follows anyway.
    co_await AnfrageNebenbei(adresse, Anfrage::LoggerVorbereiten, &vorbereiten, &null);

    double modusItem = KonfigItem::LoggerModus;
    qint32 modus = 0;
    if (co_await AnfrageNebenbei(adresse, Anfrage::KonfigLesen, &modusItem, &modus) != Status::Ok)
        co_return 0;
    if (modus == 1) {
        LoggerZyklisch = true;
        double wert = 0.0;
        qint32 zyklus = 0;
        if (co_await AnfrageNebenbei(adresse, Anfrage::LoggerZykluszeit, &wert, &zyklus) != Status::Ok)
            co_return 0;
        LoggerZykluszeit = zyklus;
    } else {
        LoggerZyklisch = false;
    }

    {
        double wert = 0.0;
        qint32 zustand = 0;
        if (co_await AnfrageNebenbei(adresse, Anfrage::LoggerStatus, &wert, &zustand) != Status::Ok)
            co_return 0;
        LoggerStatus = zustand;
        IsAktiv = LoggerStatus != 0 && LoggerStatus != 7;
    }
    {
        double wert = 0.0;
        qint32 kanaele = 0;
        if (co_await AnfrageNebenbei(adresse, Anfrage::Kanalzahl, &wert, &kanaele) != Status::Ok)
            co_return 0;
        // The per-channel arrays follow the count, so a changed answer cannot reach past them; the
        // count is brought into its limits before anything is sized by it.
        const qint32 neu = GueltigeKanalzahl(kanaele);
        if (neu != f.Kanalzahl) {
            f.Kanalzahl = neu;
            f.KanaeleAnlegen();
        }
    }

    if (LoggerZyklisch) {
        double wert = 0.0;
        qint32 anzahl = 0;
        if (co_await AnfrageNebenbei(adresse, Anfrage::LoggerDatensaetze, &wert, &anzahl) != Status::Ok)
            co_return 0;
        f.Info_Datensaetze = anzahl;
        if (f.Info_Datensaetze > 0) {
            double letzter = 0.0;
            qint32 zahl = 0;
            if (co_await AnfrageNebenbei(adresse, Anfrage::LoggerLetzterDatensatz, &letzter, &zahl) !=
                Status::Ok)
                co_return 0;
            LetzterDatensatz = letzter;
            ErsterDatensatz =
                ErsterZyklischerDatensatz(LetzterDatensatz, f.Info_Datensaetze, LoggerZykluszeit);
        }
    } else {
        // Record times of a manual logger: element 0 carries the record number, element 1 the time.
        for (const bool erster : {true, false}) {
            // An empty logger has no last record to ask for.
            if (!erster && f.Info_Datensaetze <= 0)
                break;
            // The record number is 0 for the first record and count - 1 for the last (count 5 asks
            // for record 4). This branch does not read the count, so it rests on the count already
            // held.
            double felder[2] = {static_cast<double>(erster ? 0 : f.Info_Datensaetze - 1), 0.0};
            qint32 zwei = 2;
            const qint16 s =
                co_await AnfrageNebenbei(adresse, Anfrage::LoggerDatensatzZeit, felder, &zwei, true);
            // NichtAngeboten keeps the old time and goes on to the next pass; any other error
            // stops the read.
            if (s == Status::Ok)
                (erster ? ErsterDatensatz : LetzterDatensatz) = felder[1];
            else if (s != Status::NichtAngeboten)
                co_return 0;
        }
    }
    // A manual logger returns the count it held before, because this read did not renew it.
    co_return f.Info_Datensaetze;
}
