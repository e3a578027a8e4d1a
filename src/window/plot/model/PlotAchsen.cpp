/*
 * Turns a raw value range into round axis ends with evenly spaced ticks, and formats those ticks.
 * Bereich supplies the raw range, AchseFuer builds the axis from it, and MarkenText prints each
 * tick with the decimals AchseFuer chose.
 */
#include "window/plot/model/PlotAchsen.h"

#include <QLocale>
#include <cmath>

namespace {
// The round step (1, 2 or 5 times a power of ten) that splits the span into at most n parts.
double RunderSchritt(double spanne, int n) {
    // Example: a span of 7 in 8 parts gives a raw step of 0.875 and a power of ten of 0.1; of 0.1,
    // 0.2, 0.5 and 1.0, the first not below 0.875 is 1.0.
    const double roh = spanne / std::max(1, n);
    const double zehner = std::pow(10.0, std::floor(std::log10(roh)));
    for (double f : {1.0, 2.0, 5.0, 10.0}) {
        if (f * zehner >= roh)
            return f * zehner;
    }
    return 10.0 * zehner;
}
} // namespace

PlotAchse AchseFuer(double lo, double hi, int hoechstensMarken) {
    PlotAchse a;
    const bool loOk = std::isfinite(lo);
    const bool hiOk = std::isfinite(hi);
    if (!loOk && !hiOk) {
        lo = 0.0;
        hi = 1.0;
    } else if (!loOk) {
        lo = hi;
    } else if (!hiOk) {
        hi = lo;
    }
    if (lo > hi)
        std::swap(lo, hi);
    // Keeps the span finite.
    lo = std::max(lo, -1e300);
    hi = std::min(hi, 1e300);
    // The relative test treats bounds equal to about twelve digits as one value. Example: lo = hi
    // = 50 gives a margin of 5, so the range becomes 45 to 55.
    if (hi - lo <= std::max(std::abs(lo), std::abs(hi)) * 1e-12) {
        // One value: a range of a tenth of it on each side, at least 1.
        const double rand = std::max(1.0, std::abs(lo) * 0.1);
        lo -= rand;
        hi += rand;
    }
    const int n = std::max(2, hoechstensMarken);
    a.schritt = RunderSchritt(hi - lo, n);
    // The ends are rounded outward to multiples of the step: 45 to 55 gives step 2 and the ends 44
    // and 56.
    a.min = std::floor(lo / a.schritt) * a.schritt;
    a.max = std::ceil(hi / a.schritt) * a.schritt;
    if (a.max <= a.min)
        a.max = a.min + a.schritt;
    // The decimals follow the step's power of ten: a step of 0.05 gives 2, and any step of 1 or
    // more gives 0. The 1e-9 keeps a step such as 0.1, whose logarithm may fall just below -1,
    // from getting one digit more.
    a.nachkomma = std::max(0, static_cast<int>(-std::floor(std::log10(a.schritt) + 1e-9)));
    const long anzahl = std::lround((a.max - a.min) / a.schritt);
    for (long k = 0; k <= anzahl; ++k) {
        // The last tick takes max itself and ticks within a billionth of a step of zero become
        // exactly 0, so rounding in min + k * step neither overshoots the end nor shows a tiny
        // nonzero value.
        double wert = k == anzahl ? a.max : a.min + static_cast<double>(k) * a.schritt;
        if (std::abs(wert) < a.schritt * 1e-9)
            wert = 0.0;
        a.marken.append(wert);
    }
    return a;
}

bool Bereich(const QVector<QPointF>& punkte, bool xWerte, double& lo, double& hi) {
    bool gefunden = false;
    for (const QPointF& p : punkte) {
        const double v = xWerte ? p.x() : p.y();
        if (!std::isfinite(v))
            continue;
        if (!gefunden) {
            // The first finite value sets both bounds; later ones only widen them.
            lo = hi = v;
            gefunden = true;
        } else {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    return gefunden;
}

QString MarkenText(const PlotAchse& achse, double wert) {
    QLocale locale;
    // Without group separators, 10000 prints as plain digits.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(wert, 'f', achse.nachkomma);
}
