// Arbitrary bytes into the resistance curve file reader. What it takes must write back and read
// again to the same tables.
#include "files/model/Widerstandskurvendatei.h"

#include <QByteArrayView>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {
// Cells longer than 16 characters are left out of the comparison; an empty cell is never long, so
// its emptiness is always compared.
bool Gross(const QString& zelle) {
    // Values beyond 15 significant digits need not survive the round trip.
    return zelle.size() > 16;
}

// Compares the first read with the second: the counts, the presence of a reference section and
// every point number must match exactly, and text cells must match only where Gross is false.
bool GleicheTexte(const WiderstandsdateiInhalt& a, const WiderstandsdateiInhalt& b) {
    if (a.punkte.size() != b.punkte.size() || a.referenzen.has_value() != b.referenzen.has_value())
        return false;
    for (qsizetype i = 0; i < a.punkte.size(); ++i) {
        const auto& p = a.punkte[i];
        const auto& q = b.punkte[i];
        if (p.nr != q.nr || (!Gross(p.widerstand) && p.widerstand != q.widerstand) ||
            (!Gross(p.temperatur) && p.temperatur != q.temperatur))
            return false;
    }
    if (!a.referenzen)
        return true;
    if (a.referenzen->size() != b.referenzen->size())
        return false;
    for (qsizetype i = 0; i < a.referenzen->size(); ++i) {
        const auto& r = (*a.referenzen)[i];
        const auto& s = (*b.referenzen)[i];
        // Checked even for long cells, since an empty actual temperature must come back empty
        // after its two-field line is written.
        if (r.tIst.isEmpty() != s.tIst.isEmpty())
            return false;
        // The three cells of a reference are checked alike.
        for (const auto& [x, y] :
             {std::pair{r.tIst, s.tIst}, {r.widerstand, s.widerstand}, {r.tSoll, s.tSoll}}) {
            if (!Gross(x) && x != y)
                return false;
        }
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto gelesen = WiderstandsdateiLesen(QByteArrayView(data, static_cast<qsizetype>(size)));
    const auto* inhalt = std::get_if<WiderstandsdateiInhalt>(&gelesen);
    if (!inhalt)
        return 0;
    WiderstandskurveTexte texte;
    texte.punkte = inhalt->punkte;
    // A file without a reference section is written with an empty reference list.
    texte.referenzen = inhalt->referenzen.value_or(QVector<WiderstandskurveTexte::Referenz>{});
    const auto geschrieben = WiderstandsdateiSchreiben(texte);
    const auto* bytes = std::get_if<QByteArray>(&geschrieben);
    if (!bytes)
        std::abort(); // a table read from a file always writes
    const auto wieder = WiderstandsdateiLesen(*bytes);
    const auto* zweites = std::get_if<WiderstandsdateiInhalt>(&wieder);
    // Rejecting the written bytes, or reading them to different texts, aborts, which the fuzzer
    // reports as a crash.
    if (!zweites || !GleicheTexte(*inhalt, *zweites))
        std::abort();
    return 0;
}
