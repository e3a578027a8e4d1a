/*
 * Computes rectangles for side-by-side tiling, top-to-bottom tiling and icon rows. Each function
 * returns anzahl rectangles in window order and moves no window itself.
 */
#include "window/WindowArrangement.h"

namespace {
// Splits length into n parts whose sizes differ by at most one.
int Anteil(int laenge, int n, int i) {
    // Integer division spreads the remainder. Length 10 in 3 parts gives starts 0, 3, 6 and sizes
    // 3, 3, 4, so the parts abut and fill the length exactly.
    return laenge * (i + 1) / n - laenge * i / n;
}
int Beginn(int laenge, int n, int i) {
    return laenge * i / n;
}
} // namespace

QVector<QRect> NebeneinanderAnordnen(const QRect& flaeche, int anzahl) {
    QVector<QRect> plaetze;
    for (int i = 0; i < anzahl; ++i)
        plaetze.append(QRect(flaeche.left() + Beginn(flaeche.width(), anzahl, i), flaeche.top(),
                             Anteil(flaeche.width(), anzahl, i), flaeche.height()));
    return plaetze;
}

QVector<QRect> UntereinanderAnordnen(const QRect& flaeche, int anzahl) {
    QVector<QRect> plaetze;
    for (int i = 0; i < anzahl; ++i)
        plaetze.append(QRect(flaeche.left(), flaeche.top() + Beginn(flaeche.height(), anzahl, i),
                             flaeche.width(), Anteil(flaeche.height(), anzahl, i)));
    return plaetze;
}

QVector<QRect> SymboleAnordnen(const QRect& flaeche, const QSize& symbol, int anzahl) {
    QVector<QRect> plaetze;
    // Both qMax calls guard against a zero-width symbol and a workspace narrower than one symbol,
    // so a row always holds at least one.
    const int proZeile = qMax(1, flaeche.width() / qMax(1, symbol.width()));
    for (int i = 0; i < anzahl; ++i) {
        const int zeile = i / proZeile;
        const int spalte = i % proZeile;
        // bottom() + 1 is the first pixel below the area, so row 0 sits flush on the bottom edge
        // and later rows stack upward.
        plaetze.append(QRect(QPoint(flaeche.left() + spalte * symbol.width(),
                                    flaeche.bottom() + 1 - (zeile + 1) * symbol.height()),
                             symbol));
    }
    return plaetze;
}
