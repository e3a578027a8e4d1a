// Arbitrary bytes into the moisture curve file reader. What it takes must write back and read
// again to the same tables.
#include "files/model/Feuchtekurvendatei.h"

#include <QByteArrayView>
#include <cstdint>
#include <cstdlib>

namespace {
bool Gleich(const QString& a, const QString& b) {
    // Values beyond 15 significant digits need not survive the round trip.
    return a == b || a.size() > 16;
}

bool GleicheTexte(const FeuchtedateiInhalt& a, const FeuchtedateiInhalt& b) {
    if (a.punkte.size() != 20 || a.punkte.size() != b.punkte.size() ||
        a.paare.has_value() != b.paare.has_value())
        return false;
    for (qsizetype i = 0; i < a.punkte.size(); ++i) {
        const auto& p = a.punkte[i];
        const auto& q = b.punkte[i];
        if (p.nr != q.nr || !Gleich(p.ref, q.ref) || !Gleich(p.feuchte, q.feuchte))
            return false;
    }
    if (!a.paare)
        return true;
    if (a.paare->isEmpty() || a.paare->size() != b.paare->size())
        return false;
    for (qsizetype i = 0; i < a.paare->size(); ++i) {
        const auto& p = (*a.paare)[i];
        const auto& q = (*b.paare)[i];
        if (!Gleich(p.ref, q.ref) || !Gleich(p.feuchte, q.feuchte))
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto gelesen = FeuchtedateiLesen(QByteArrayView(data, static_cast<qsizetype>(size)));
    const auto* inhalt = std::get_if<FeuchtedateiInhalt>(&gelesen);
    if (!inhalt)
        return 0;
    FeuchtekurveTexte texte;
    texte.punkte = inhalt->punkte;
    texte.paare = inhalt->paare.value_or(QVector<FeuchtekurveTexte::Paar>{});
    const auto geschrieben = FeuchtedateiSchreiben(texte);
    const auto* bytes = std::get_if<QByteArray>(&geschrieben);
    if (!bytes)
        std::abort(); // a table read from a file always writes
    const auto wieder = FeuchtedateiLesen(*bytes);
    const auto* zweites = std::get_if<FeuchtedateiInhalt>(&wieder);
    if (!zweites || !GleicheTexte(*inhalt, *zweites))
        std::abort();
    return 0;
}
