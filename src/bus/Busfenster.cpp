/*
 * Keeps one process-wide, mutex-guarded registry that maps bus addresses to instrument windows and
 * their captions. Entries are only ever appended. When a window reports different data, its old
 * entry is deactivated and a new one is appended, so older entry numbers still give their old
 * captions. The aktive list keeps entries in reporting order, and the address lookup scans it from
 * newest to oldest.
 */
#include "bus/Busfenster.h"

#include <QMutex>
#include <QVector>

namespace {
struct Eintrag {
    const void* fenster = nullptr;
    int basis = 0;
    int kanaele = 1;
    QString caption;
};

struct Verzeichnis {
    QMutex sperre;
    QVector<Eintrag> eintraege{Eintrag{}}; // entry 0: no window
    QVector<int> aktive;                   // the entries of windows with an instrument, oldest first
};

Verzeichnis& Fenster() {
    static Verzeichnis v;
    return v;
}

// The active entry of that window, or 0.
int AktiverEintrag(const Verzeichnis& v, const void* fenster) {
    for (int i : v.aktive) {
        if (v.eintraege[i].fenster == fenster)
            return i;
    }
    return 0;
}

void Deaktivieren(Verzeichnis& v, int i) {
    v.aktive.removeOne(i);
}
} // namespace

void BusfensterMelden(const void* fenster, int basisadresse, int kanalzahl, const QString& caption) {
    Verzeichnis& v = Fenster();
    QMutexLocker lock(&v.sperre);
    kanalzahl = qMax(kanalzahl, 1);
    if (const int i = AktiverEintrag(v, fenster); i > 0) {
        const Eintrag& e = v.eintraege[i];
        // An unchanged report keeps the current entry, so lookups keep returning the same number.
        if (e.basis == basisadresse && e.kanaele == kanalzahl && e.caption == caption)
            return;
        Deaktivieren(v, i);
    }
    // A base of 0 or less only unregisters the window. The size cap keeps every appended index at
    // 65534 or lower, so it fits the quint16 that the lookup returns.
    if (basisadresse <= 0 || v.eintraege.size() >= 0xFFFF)
        return;
    v.eintraege.append(Eintrag{fenster, basisadresse, kanalzahl, caption});
    v.aktive.append(static_cast<int>(v.eintraege.size()) - 1);
}

void BusfensterAbmelden(const void* fenster) {
    Verzeichnis& v = Fenster();
    QMutexLocker lock(&v.sperre);
    if (const int i = AktiverEintrag(v, fenster); i > 0)
        Deaktivieren(v, i);
}

quint16 BusfensterZuAdresse(qint32 adresse) {
    Verzeichnis& v = Fenster();
    QMutexLocker lock(&v.sperre);
    // The newest window that has the address: a later one takes it over from an older one.
    for (auto it = v.aktive.crbegin(); it != v.aktive.crend(); ++it) {
        const Eintrag& e = v.eintraege[*it];
        // For example, basis 10 with 4 channels covers addresses 10 to 13.
        if (adresse >= e.basis && adresse < e.basis + e.kanaele)
            return static_cast<quint16>(*it);
    }
    return 0;
}

QString BusfensterCaption(quint16 eintrag) {
    Verzeichnis& v = Fenster();
    QMutexLocker lock(&v.sperre);
    // An out-of-range number gives an empty caption, just as entry 0 does.
    return eintrag < v.eintraege.size() ? v.eintraege[eintrag].caption : QString();
}
