/*
 * Converts resistance to temperature and back by linear interpolation in the instrument's copy of
 * the user curve. Both public calls run Interpoliere with the columns swapped, with resistances at
 * five decimals and temperatures at three. Neighbouring points are rounded as the table shows them
 * before the slope is taken.
 */
#include "curves/resistance/model/Interpolation.h"

#include "base/Globales.h"
#include "base/Texts.h"

#include <QLocale>
#include <cmath>

namespace {

// A single-precision value as text: seven significant digits, the user's decimal separator.
QString SingleText(float wert) {
    QLocale locale;
    // No group separator, so a limit such as 1000 stays one unbroken number in the message.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(static_cast<double>(wert), 'g', 7);
}

bool PunktFehlt(float wert) {
    return !std::isfinite(wert) || wert == Lin41Fehlwert;
}

// Interpolates along x (rounded to dx decimals) for the partner y (rounded to dy decimals).
Lin41Wert Interpoliere(double wert, int punkte, const QVector<float>& x, int dx, const QVector<float>& y,
                       int dy) {
    // Only the first punkte entries count, and never more than both arrays hold.
    const qsizetype m = std::min<qsizetype>({punkte, x.size(), y.size()});
    if (m < 2 || !std::isfinite(wert))
        return {};
    for (qsizetype i = 0; i < m; ++i)
        if (PunktFehlt(x[i]) || PunktFehlt(y[i]))
            return {};

    // The range checks compare in single precision, like the stored points, while the
    // interpolation below keeps the double input.
    const float xs = static_cast<float>(wert);
    if (xs < x[0])
        return {Lin41UnterKurve, TextFor(431) + SingleText(x[0])};
    if (xs > x[m - 1])
        return {Lin41UeberKurve, TextFor(432) + SingleText(x[m - 1])};

    qsizetype k = 0;
    while (k < m && x[k] < xs)
        ++k;
    // k stays 0 only when the input equals the first point.
    if (k == 0)
        return {Lin41Gerundet(y[0], dy), {}};
    const double xa = Lin41Gerundet(x[k - 1], dx);
    const double xb = Lin41Gerundet(x[k], dx);
    const double ya = Lin41Gerundet(y[k - 1], dy);
    const double yb = Lin41Gerundet(y[k], dy);
    // Neighbours that round to the same value: no slope to follow, the found point decides.
    if (xb == xa)
        return {yb, {}};
    // For example, wert 150 between (100, 0) and (200, 10) gives 0 + 10 * 50 / 100 = 5.
    return {ya + (yb - ya) * (wert - xa) / (xb - xa), {}};
}

} // namespace

bool Lin41IstMarke(double wert) {
    return wert == Lin41Fehlwert || wert == Lin41UnterKurve || wert == Lin41UeberKurve;
}

// The float is first read back from its seven significant digits, then rounded to the requested
// decimals, with ties going away from zero.
double Lin41Gerundet(float wert, int nachkomma) {
    const double sichtbar = QString::number(static_cast<double>(wert), 'g', 7).toDouble();
    const double faktor = std::pow(10.0, nachkomma);
    return std::round(sichtbar * faktor) / faktor;
}

Lin41Wert Lin41WiderstandZuTemp(double r, int punkte, const QVector<float>& widerstand,
                                const QVector<float>& temperatur) {
    return Interpoliere(r, punkte, widerstand, 5, temperatur, 3);
}

Lin41Wert Lin41TempZuWiderstand(double t, int punkte, const QVector<float>& widerstand,
                                const QVector<float>& temperatur) {
    return Interpoliere(t, punkte, temperatur, 3, widerstand, 5);
}
