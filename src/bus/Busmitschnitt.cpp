#include "bus/Busmitschnitt.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace {
struct Funktionsangabe {
    const char* name;
    bool status;   // the result is a status
    bool ergebnis; // the function returns something
};
constexpr Funktionsangabe funktionen[BusFunktionenAnzahl] = {
    {"KLOpenCom", true, true},          {"KLCloseCom", false, false},
    {"KLSysinit", true, true},          {"KLReadID", false, true},
    {"KLReadAddress", false, true},     {"KLTransmit", true, true},
    {"KLTransmitString", true, true},   {"GetUnit", true, true},
    {"GetMeasurement", true, true},     {"GetType", false, false},
    {"GetErrorMessageRet", true, true}, {"GetErrorMessageFL", true, true},
    {"GetVersionNumber", false, true},  {"ConvertIntsToFloat", true, true},
    {"ConvertIntsToDate", true, true},  {"ConvertFloatToInts", true, true},
    {"SearchForComPorts", true, true}};

const Funktionsangabe& Angabe(BusFunktion f) {
    return funktionen[std::min<int>(static_cast<int>(f), BusFunktionenAnzahl - 1)];
}
} // namespace

const char* BusFunktionName(BusFunktion funktion) {
    return Angabe(funktion).name;
}

bool LiefertStatus(BusFunktion funktion) {
    return Angabe(funktion).status;
}

bool HatErgebnis(BusFunktion funktion) {
    return Angabe(funktion).ergebnis;
}

struct Busmitschnitt::Impl {
    mutable std::mutex sperre;
    // Both stores are allocated whole at once but filled only as calls come: pages the program
    // never wrote are neither touched at start-up nor ever read (a record is read only up to the
    // last number, bytes only where bytePos says they are still there).
    std::vector<BusAufruf> ring; // reserved for every record, grows up to it without reallocating
    size_t plaetze = 1;          // records the ring holds
    std::unique_ptr<quint8[]> bytesSpeicher;
    std::span<quint8> bytes;
    quint64 letzte = 0;           // number of the last call
    quint64 erste = 1;            // lowest number still valid after a clear
    quint64 bytesGeschrieben = 0; // total bytes ever stored: position of the next

    void BytesSchreiben(const quint8* quelle, int laenge) {
        const size_t groesse = bytes.size();
        size_t pos = static_cast<size_t>(bytesGeschrieben % groesse);
        size_t rest = static_cast<size_t>(laenge);
        while (rest > 0) {
            const size_t stueck = std::min(rest, groesse - pos);
            std::memcpy(bytes.data() + pos, quelle, stueck);
            quelle += stueck;
            rest -= stueck;
            pos = 0;
        }
        bytesGeschrieben += static_cast<quint64>(laenge);
    }

    QByteArray BytesLesen(quint64 ab, int laenge) const {
        QByteArray ergebnis(laenge, Qt::Uninitialized);
        const size_t groesse = bytes.size();
        size_t pos = static_cast<size_t>(ab % groesse);
        char* ziel = ergebnis.data();
        size_t rest = static_cast<size_t>(laenge);
        while (rest > 0) {
            const size_t stueck = std::min(rest, groesse - pos);
            std::memcpy(ziel, bytes.data() + pos, stueck);
            ziel += stueck;
            rest -= stueck;
            pos = 0;
        }
        return ergebnis;
    }
};

Busmitschnitt::Busmitschnitt(int groesse, int bytes) : d(std::make_unique<Impl>()) {
    d->plaetze = static_cast<size_t>(std::max(groesse, 1));
    d->ring.reserve(d->plaetze);
    const size_t n = static_cast<size_t>(std::max(bytes, 1024));
    d->bytesSpeicher.reset(new quint8[n]); // uninitialised on purpose (see Impl)
    d->bytes = std::span<quint8>(d->bytesSpeicher.get(), n);
}

Busmitschnitt::~Busmitschnitt() = default;

quint64 Busmitschnitt::Aufnehmen(BusAufruf aufruf, const quint8* ein, int einLaenge, const quint8* aus,
                                 int ausLaenge) {
    // One call's bytes never take more than a quarter of the store.
    const int grenze = static_cast<int>(std::min<size_t>(d->bytes.size() / 4, 0xFFFF));
    einLaenge = ein ? std::clamp(einLaenge, 0, grenze) : 0;
    ausLaenge = aus ? std::clamp(ausLaenge, 0, grenze) : 0;
    aufruf.bytesEin = static_cast<quint16>(einLaenge);
    aufruf.bytesAus = static_cast<quint16>(ausLaenge);
    std::lock_guard<std::mutex> lock(d->sperre);
    aufruf.nummer = ++d->letzte;
    aufruf.bytePos = d->bytesGeschrieben;
    if (einLaenge > 0)
        d->BytesSchreiben(ein, einLaenge);
    if (ausLaenge > 0)
        d->BytesSchreiben(aus, ausLaenge);
    const size_t platz = static_cast<size_t>((aufruf.nummer - 1) % d->plaetze);
    if (platz < d->ring.size())
        d->ring[platz] = aufruf;
    else
        d->ring.push_back(aufruf);
    return aufruf.nummer;
}

QVector<BusAufrufEintrag> Busmitschnitt::Seit(quint64 nach) const {
    QVector<BusAufrufEintrag> ergebnis;
    std::lock_guard<std::mutex> lock(d->sperre);
    const quint64 n = d->plaetze;
    quint64 von = std::max(nach + 1, d->erste);
    if (d->letzte >= n)
        von = std::max(von, d->letzte - n + 1);
    if (von > d->letzte)
        return ergebnis;
    ergebnis.reserve(static_cast<qsizetype>(d->letzte - von + 1));
    for (quint64 nr = von; nr <= d->letzte; ++nr) {
        BusAufrufEintrag e;
        e.aufruf = d->ring[static_cast<size_t>((nr - 1) % n)];
        const quint64 laenge = e.aufruf.bytesEin + e.aufruf.bytesAus;
        if (laenge > 0) {
            if (d->bytesGeschrieben - e.aufruf.bytePos <= d->bytes.size()) {
                e.ein = d->BytesLesen(e.aufruf.bytePos, e.aufruf.bytesEin);
                e.aus = d->BytesLesen(e.aufruf.bytePos + e.aufruf.bytesEin, e.aufruf.bytesAus);
            } else {
                e.bytesVerloren = true;
            }
        }
        ergebnis.append(std::move(e));
    }
    return ergebnis;
}

quint64 Busmitschnitt::LetzteNummer() const {
    std::lock_guard<std::mutex> lock(d->sperre);
    return d->letzte;
}

void Busmitschnitt::Leeren() {
    std::lock_guard<std::mutex> lock(d->sperre);
    d->erste = d->letzte + 1;
}

int Busmitschnitt::Groesse() const {
    return static_cast<int>(d->plaetze);
}

Busmitschnitt& Mitschnitt() {
    static Busmitschnitt mitschnitt;
    return mitschnitt;
}

// Always on: the ring and its bytes stay within 6 MB.
static_assert(sizeof(BusAufruf) * Busmitschnitt::Standardgroesse + Busmitschnitt::StandardBytes <= 6'000'000);
