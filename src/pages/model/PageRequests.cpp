/*
 * Builds the alarm and correction reads and writes from single KanalSender requests, so this logic
 * runs without widgets. Each read is paired with a write of the value just read, and only status
 * Ok from that write marks the item as editable. The limit write first opens the range, then sends
 * the new pair, and reports any value the instrument applied through a callback before it goes on.
 */
#include "pages/model/PageRequests.h"

#include "bus/RequestCodes.h"

#include <cmath>
#include <limits>

namespace {
// Status 0: offered, and the write test decides whether the box may be edited. -38: not offered.
bool Geht(qint16 status) {
    // Any other status, a bus failure for one, ends the whole read.
    return status == Status::Ok || status == Status::NichtAngeboten;
}

// A configuration switch: the item number goes out as the Double, and the write test sends back
// the 32-bit value just read; only 1 counts as on.
qint16 SchalterLesen(const KanalSender& sende, int kanal, int item, Eintrag<bool>& eintrag) {
    const Antwort lesen = sende(kanal, Anfrage::KonfigLesen, item, 0);
    if (!Geht(lesen.status))
        return lesen.status;
    // NichtAngeboten leaves the entry at its defaults (not offered, false, not writable) and still
    // returns Ok, so the next item is read.
    if (lesen.status == Status::Ok) {
        eintrag.angeboten = true;
        eintrag.wert = lesen.zahl == 1;
        eintrag.schreibbar = sende(kanal, Anfrage::KonfigSchreiben, item, lesen.zahl).status == Status::Ok;
    }
    return Status::Ok;
}

qint16 GrenzeLesen(const KanalSender& sende, int kanal, qint32 leseCode, qint32 schreibCode,
                   Eintrag<double>& eintrag) {
    const Antwort lesen = sende(kanal, leseCode, 0.0, 0);
    if (!Geht(lesen.status))
        return lesen.status;
    if (lesen.status == Status::Ok) {
        eintrag.angeboten = true;
        eintrag.wert = lesen.wert;
        // The write test sends back the value just read; only Ok counts as writable, so an
        // AndererWert answer here leaves the limit read-only.
        eintrag.schreibbar = sende(kanal, schreibCode, lesen.wert, 0).status == Status::Ok;
    }
    return Status::Ok;
}

bool Angenommen(qint16 status) {
    // The opening writes accept any status of 0 or above, as well as AndererWert.
    return status >= 0 || status == Status::AndererWert;
}
} // namespace

qint16 AlarmDatenLesen(const KanalSender& sende, int kanal, AlarmDaten& daten) {
    // Reset first, so the items after a failing read stay not offered.
    daten = AlarmDaten{};
    // Read in this order: the alarm switch, min, max, delay, then the Hupe switch. The first
    // refused status ends the read and is returned, with the items read so far kept.
    if (const qint16 s = SchalterLesen(sende, kanal, KonfigItem::AlarmAn, daten.schalter))
        return s;
    if (const qint16 s =
            GrenzeLesen(sende, kanal, Anfrage::AlarmMinLesen, Anfrage::AlarmMinSchreiben, daten.min))
        return s;
    if (const qint16 s =
            GrenzeLesen(sende, kanal, Anfrage::AlarmMaxLesen, Anfrage::AlarmMaxSchreiben, daten.max))
        return s;
    const Antwort delay = sende(kanal, Anfrage::AlarmDelayLesen, 0.0, 0);
    if (!Geht(delay.status))
        return delay.status;
    if (delay.status == Status::Ok) {
        daten.delay.angeboten = true;
        // The delay travels in the 32-bit value, not in the Double.
        daten.delay.wert = delay.zahl;
        daten.delay.schreibbar =
            sende(kanal, Anfrage::AlarmDelaySchreiben, 0.0, delay.zahl).status == Status::Ok;
    }
    return SchalterLesen(sende, kanal, KonfigItem::Hupe, daten.hupe);
}

GrenzenErgebnis AlarmgrenzenSchreiben(double min, double max, double bereichAnfang, double bereichEnde,
                                      double& minAlt, double& maxAlt, const KanalSender& sende, int kanal,
                                      const std::function<void(Grenze, double angewandt)>& angepasst) {
    GrenzenErgebnis e;
    // Exact comparison: the same pair as last written sends nothing, and gesendet stays false.
    if (min == minAlt && max == maxAlt)
        return e;
    e.gesendet = true;

    // Start and end are written to the two limits first, so neither new value can cross the other
    // limit's old one. With the start above the end, the order swaps: a range of 100..0 writes max
    // = 100 first, then min = 0.
    const bool umgekehrt = bereichAnfang > bereichEnde;
    const qint32 erst = umgekehrt ? Anfrage::AlarmMaxSchreiben : Anfrage::AlarmMinSchreiben;
    const qint32 dann = umgekehrt ? Anfrage::AlarmMinSchreiben : Anfrage::AlarmMaxSchreiben;
    for (const auto& [code, wert] : {std::pair{erst, bereichAnfang}, std::pair{dann, bereichEnde}}) {
        const qint16 s = sende(kanal, code, wert, 0).status;
        // A refused opening write returns its status with no fokus, and minAlt and maxAlt keep
        // their old values.
        if (!Angenommen(s)) {
            e.fehler = s;
            return e;
        }
    }

    // Max goes before min; a failure here means min is never sent.
    const Antwort maxAntwort = sende(kanal, Anfrage::AlarmMaxSchreiben, max, 0);
    // Same acceptance as Angenommen. A failure leaves maxAlt unchanged and puts the focus on the
    // max box.
    if (maxAntwort.status < 0 && maxAntwort.status != Status::AndererWert) {
        e.fehler = maxAntwort.status;
        e.fokus = Grenze::Max;
        return e;
    }
    // For an accepted max, maxAlt takes the Double the answer brought back, whether the status was
    // Ok or AndererWert.
    maxAlt = maxAntwort.wert;
    // The callback runs before min is written, so the page can show the applied max first.
    if (maxAntwort.status == Status::AndererWert && angepasst)
        angepasst(Grenze::Max, maxAntwort.wert);

    const Antwort minAntwort = sende(kanal, Anfrage::AlarmMinSchreiben, min, 0);
    // AndererWert stores the applied value in minAlt. A failure leaves minAlt unchanged and
    // focuses min. Any other status stores min as it was typed.
    if (minAntwort.status == Status::AndererWert) {
        minAlt = minAntwort.wert;
        if (angepasst)
            angepasst(Grenze::Min, minAntwort.wert);
    } else if (minAntwort.status < 0) {
        e.fehler = minAntwort.status;
        e.fokus = Grenze::Min;
    } else {
        minAlt = min;
    }
    return e;
}

Korrektur KorrekturLesen(const KanalSender& sende, int kanal, qint32 leseCode, qint32 schreibCode) {
    Korrektur k;
    // Only status 0 fills in the entry. Any other read status, NichtAngeboten included, is kept in
    // status with the value 0, the decimals 0 and the entry not writable.
    const Antwort lesen = sende(kanal, leseCode, 0.0, 0);
    k.status = lesen.status;
    if (lesen.status != Status::Ok)
        return k;
    k.wert = lesen.wert;
    k.stellen = lesen.zahl;
    // The write test sends back both the value and its decimals.
    k.schreibbar = sende(kanal, schreibCode, lesen.wert, lesen.zahl).status == Status::Ok;
    return k;
}

bool GanzeZahl(double wert, qint32& ergebnis) {
    if (!std::isfinite(wert))
        return false;
    // Halves go to the even neighbour, as the instrument's own entry does.
    double gerundet = std::floor(wert);
    const double rest = wert - gerundet;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(gerundet, 2.0) != 0.0))
        gerundet += 1.0;
    // The range is checked after rounding, so 2147483647.4 passes and 2147483647.6 fails; NaN and
    // the infinities were already refused.
    if (gerundet < std::numeric_limits<qint32>::min() || gerundet > std::numeric_limits<qint32>::max())
        return false;
    ergebnis = static_cast<qint32>(gerundet);
    return true;
}
