#pragma once

#include <QAbstractListModel>
#include <QString>
#include <optional>

// Parameters of the material choice (request 248).
namespace MaterialParameter {
constexpr int AnzahlH = 12;        // number of "h." entries
constexpr int AnzahlB = 13;        // number of "b." entries
constexpr int AnzahlP = 14;        // number of "P." entries
constexpr int AnzahlS = 15;        // number of "S." entries
constexpr int Benutzerkurven = 16; // number of user curves
constexpr int Favoritenzahl = 17;  // 0 = free choice with the keys, 1..8 = out of the first favourites
constexpr int Favorit = 18;        // favourite k (0..7) is parameter 18 + k: its material index
constexpr int Favoriten = 8;
constexpr int MaxBenutzerkurven = 4;
} // namespace MaterialParameter

// The material list of a moisture meter: the four built-in groups "h.", "b.", "P." and "S.",
// the internal value ".ref" and the user curves, with the counts the instrument reports
// (parameters 12 to 16). The list has the indices 0 to T + U.
struct Materialzahlen {
    qint32 AnzahlH = 0;
    qint32 AnzahlB = 0;
    qint32 AnzahlP = 0;
    qint32 AnzahlS = 0;
    qint32 Benutzer = 0; // user curves (Lin465Anzahl)

    qint32 T() const { return AnzahlH + AnzahlB + AnzahlP + AnzahlS; }
    qint32 Letzter() const { return T() + Benutzer; }
    bool Enthaelt(qint32 index) const { return index >= 0 && index <= Letzter(); }
};

// The name of a material index; the first matching rule wins: T is ".ref", 0 to 4 the fixed
// "h." names, then the groups and the user curves, anything else a blank and the index. Numbers
// stand after the blank that a non-negative number keeps for its sign ("h. 12", " 40", "-3").
QString KDX46_MaterialName(const Materialzahlen& zahlen, qint32 index);

// The entries of a favourite list: every material index in index order, named when a row is
// shown, so a list of any length costs the same. Optionally one more entry at the end for an
// index the instrument holds outside the list. One model serves all favourite lists.
class Materialliste : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void Setze(const Materialzahlen& zahlen, std::optional<qint32> zusatz = std::nullopt);
    const Materialzahlen& Zahlen() const { return z; }

    // The row that shows a material index, -1 when there is none.
    int Zeile(qint32 index) const;
    // The material index of a row.
    qint32 Materialindex(int zeile) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    Materialzahlen z;
    std::optional<qint32> extra;
};
