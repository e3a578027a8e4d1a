#include "pages/PageRequests.h"

#include "bus/BusLibrary.h"
#include "bus/CurrentBus.h"
#include "bus/RequestCodes.h"
#include "bus/Uebertragung.h"

#include <cmath>
#include <limits>

Antwort Sende(int adresse, qint32 code, double wert, qint32 zahl) {
    Antwort a;
    a.wert = wert;
    a.zahl = zahl;
    if (!BusVorhanden()) {
        a.status = Status::KeineAntwort;
        return a;
    }
    a.status = Uebertrage(adresse, code, a.wert, a.zahl);
    return a;
}

namespace {
// Status 0: offered, and the write test decides whether the box may be edited. -38: not offered.
bool Geht(qint16 status) {
    return status == Status::Ok || status == Status::NichtAngeboten;
}

qint16 SchalterLesen(int adresse, int item, Eintrag<bool>& eintrag) {
    const Antwort lesen = Sende(adresse, Anfrage::KonfigLesen, item);
    if (!Geht(lesen.status))
        return lesen.status;
    if (lesen.status == Status::Ok) {
        eintrag.angeboten = true;
        eintrag.wert = lesen.zahl == 1;
        eintrag.schreibbar = Sende(adresse, Anfrage::KonfigSchreiben, item, lesen.zahl).status == Status::Ok;
    }
    return Status::Ok;
}

qint16 GrenzeLesen(int adresse, qint32 leseCode, qint32 schreibCode, Eintrag<double>& eintrag) {
    const Antwort lesen = Sende(adresse, leseCode);
    if (!Geht(lesen.status))
        return lesen.status;
    if (lesen.status == Status::Ok) {
        eintrag.angeboten = true;
        eintrag.wert = lesen.wert;
        eintrag.schreibbar = Sende(adresse, schreibCode, lesen.wert).status == Status::Ok;
    }
    return Status::Ok;
}
} // namespace

qint16 AlarmDatenLesen(int adresse, AlarmDaten& daten) {
    daten = AlarmDaten{};
    if (const qint16 s = SchalterLesen(adresse, KonfigItem::AlarmAn, daten.schalter))
        return s;
    if (const qint16 s = GrenzeLesen(adresse, Anfrage::AlarmMinLesen, Anfrage::AlarmMinSchreiben, daten.min))
        return s;
    if (const qint16 s = GrenzeLesen(adresse, Anfrage::AlarmMaxLesen, Anfrage::AlarmMaxSchreiben, daten.max))
        return s;
    const Antwort delay = Sende(adresse, Anfrage::AlarmDelayLesen);
    if (!Geht(delay.status))
        return delay.status;
    if (delay.status == Status::Ok) {
        daten.delay.angeboten = true;
        daten.delay.wert = delay.zahl;
        daten.delay.schreibbar =
            Sende(adresse, Anfrage::AlarmDelaySchreiben, 0.0, delay.zahl).status == Status::Ok;
    }
    return SchalterLesen(adresse, KonfigItem::Hupe, daten.hupe);
}

Korrektur KorrekturLesen(int adresse, qint32 leseCode, qint32 schreibCode) {
    Korrektur k;
    const Antwort lesen = Sende(adresse, leseCode);
    k.status = lesen.status;
    if (lesen.status != Status::Ok)
        return k;
    k.wert = lesen.wert;
    k.stellen = lesen.zahl;
    k.schreibbar = Sende(adresse, schreibCode, lesen.wert, lesen.zahl).status == Status::Ok;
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
    if (gerundet < std::numeric_limits<qint32>::min() || gerundet > std::numeric_limits<qint32>::max())
        return false;
    ergebnis = static_cast<qint32>(gerundet);
    return true;
}
