/*
 * Runs the identification requests in a fixed order through the caller's send function, copies
 * each accepted answer into the channel records, and reports the first refused status. A single
 * status variable is shared by all steps: after the channel loop it holds either the refused
 * status that caused a break or Ok. That is how the check after the loop tells a stopped loop from
 * a finished one.
 */
#include "window/model/Geraeteerkennung.h"

#include "bus/RequestCodes.h"

#include <initializer_list>

qint32 GueltigeKanalzahl(qint32 antwort) {
    return qBound<qint32>(1, antwort, HoechsteKanalzahl);
}

namespace {
bool Angenommen(qint16 status, std::initializer_list<qint16> erlaubt) {
    for (qint16 e : erlaubt) {
        if (status == e)
            return true;
    }
    return false;
}
} // namespace

Erkennung LeseGeraeteangaben(const KanalAnfrage& sende, Geraeteangaben& angaben) {
    Erkennung e;
    double wert = 0.0;
    qint32 zahl = 0;
    // Only a negative status fails here; a non-negative one still stores the version and its code.
    qint16 status = sende(Anfrage::Firmware, wert, zahl, 1);
    if (status < 0) {
        e.status = status;
        return e;
    }
    angaben.Version = wert;
    angaben.VersionCode = zahl;

    const std::initializer_list<qint16> bereich{Status::Ok, Status::NichtAngeboten, Status::WertMitWarnung};
    const std::initializer_list<qint16> code{Status::Ok, Status::NichtAngeboten};
    // With no channel records the loop never runs and status keeps the firmware answer, so any
    // firmware status other than Ok ends the identification at the check below.
    for (int k = 1; k <= angaben.kanaele.size(); ++k) {
        Kanalangaben& kanal = angaben.kanaele[k - 1];
        const auto frage = [&](qint32 anfrage, double& w, qint32& z, std::initializer_list<qint16> erlaubt) {
            status = sende(anfrage, w, z, k);
            return Angenommen(status, erlaubt);
        };
        // Seeding zahl or wert with the stored value means an answer that leaves it untouched
        // keeps the old value; whatever it holds after an accepted status is copied back.
        zahl = kanal.Nachkommastellen;
        if (!frage(Anfrage::Nachkommastellen, wert, zahl, {Status::Ok}))
            break;
        kanal.Nachkommastellen = zahl;
        wert = kanal.BereichMin;
        if (!frage(Anfrage::BereichAnfang, wert, zahl, bereich))
            break;
        kanal.BereichMin = wert;
        wert = kanal.BereichMax;
        if (!frage(Anfrage::BereichEnde, wert, zahl, bereich))
            break;
        kanal.BereichMax = wert;
        zahl = kanal.Einheitcode;
        if (!frage(Anfrage::Einheit, wert, zahl, code))
            break;
        kanal.Einheitcode = zahl;
        zahl = kanal.Messartcode;
        if (!frage(Anfrage::Messart, wert, zahl, code))
            break;
        kanal.Messartcode = zahl;
        e.kanaeleGelesen = k;
        // Resetting to Ok after a fully read channel keeps an accepted warning or not-offered
        // answer to the last request from counting as a failure after the loop.
        status = Status::Ok;
    }
    if (status != Status::Ok) {
        e.status = status;
        return e;
    }

    // Cleared so the identity request does not start from the last channel's measurement code.
    zahl = 0;
    status = sende(Anfrage::Kennung, wert, zahl, 1);
    if (status != Status::Ok) {
        e.status = status;
        e.kennungFehlt = true;
        return e;
    }
    angaben.GeraeteID = zahl;
    return e;
}
