/*
 * Turns material indices into display names and serves them as the rows of a list model.
 * KDX46_MaterialName derives each name from the group counts in Materialzahlen. Materialliste
 * keeps those counts and an optional index outside 0..Letzter(); rows equal indices, with that
 * extra index as the last row. Names are built only when a view asks for a row. Setze changes the
 * counts between beginResetModel and endResetModel, so views reload.
 */
#include "curves/moisture/model/MaterialNames.h"

namespace {

// A number after the blank of its sign position.
QString MitVorzeichenstelle(qint64 zahl) {
    // A non-negative number gets a leading blank where a minus would stand: 12 gives " 12", -3
    // gives "-3".
    return zahl < 0 ? QString::number(zahl) : QLatin1Char(' ') + QString::number(zahl);
}

} // namespace

QString KDX46_MaterialName(const Materialzahlen& zahlen, qint32 index) {
    static const char* const feste[] = {"h.  A", "h.  b", "h.  c", "h.  d", "h. AS"};
    const qint64 h = zahlen.AnzahlH;
    const qint64 hb = h + zahlen.AnzahlB;
    const qint64 hbp = hb + zahlen.AnzahlP;
    const qint64 t = zahlen.T();
    // ".ref" is tested first, so it beats the fixed names too: with all counts 0, T is 0 and index
    // 0 names ".ref".
    if (index == t)
        return QStringLiteral(".ref");
    if (index >= 0 && index <= 4)
        return QLatin1String(feste[index]);
    // The group rows count up from the end of the rows before them; an index below 0 is no
    // material of any group.
    if (index >= 0 && index < t) {
        if (index < h)
            return QStringLiteral("h.") + MitVorzeichenstelle(index - 4);
        if (index < hb)
            return QStringLiteral("b.") + MitVorzeichenstelle(index - h + 1);
        if (index < hbp)
            return QStringLiteral("P.") + MitVorzeichenstelle(index - hb + 1);
        return QStringLiteral("S.") + MitVorzeichenstelle(index - hbp + 1);
    }
    if (index > t && index <= t + zahlen.Benutzer)
        return QStringLiteral("usr.") + MitVorzeichenstelle(index - t);
    return MitVorzeichenstelle(index);
}

void Materialliste::Setze(const Materialzahlen& zahlen, std::optional<qint32> zusatz) {
    beginResetModel();
    z = zahlen;
    // An extra index already inside 0..Letzter() is dropped, since it would otherwise show twice.
    extra = zusatz && !z.Enthaelt(*zusatz) ? zusatz : std::nullopt;
    endResetModel();
}

int Materialliste::Zeile(qint32 index) const {
    if (z.Enthaelt(index))
        return index;
    if (extra && *extra == index)
        return z.Letzter() + 1;
    return -1;
}

qint32 Materialliste::Materialindex(int zeile) const {
    // Any other row, even one past the end, is returned unchanged as its index.
    if (extra && zeile == z.Letzter() + 1)
        return *extra;
    return zeile;
}

int Materialliste::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    // qMax guards counts that sum below -1; with T = 40 and two user curves there are 43 rows, 44
    // with an extra index.
    return qMax(0, z.Letzter() + 1) + (extra ? 1 : 0);
}

QVariant Materialliste::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return KDX46_MaterialName(z, Materialindex(index.row()));
}
