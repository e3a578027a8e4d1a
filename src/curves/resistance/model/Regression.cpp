#include "curves/resistance/model/Regression.h"

#include "curves/resistance/model/Interpolation.h"
#include "curves/resistance/model/Konstanten.h"
#include "curves/resistance/model/Lin41Kurve.h"
#include "shell/Globales.h"
#include "shell/RuntimeErrors.h"
#include "shell/Texts.h"

#include <QSet>
#include <cmath>
#include <vector>

namespace {

// The number a cell shows once the value was written with the given decimals.
double Zellwert(double wert, int nachkomma) {
    return ZahlAusEingabe(FormatNachkomma(wert, nachkomma), nullptr);
}

Lin41Rechnung Abbruch(const QString& text, MeldungSymbol symbol, int zeile = 0) {
    Lin41Rechnung e;
    e.meldung = text;
    e.symbol = symbol;
    e.referenzzeile = zeile;
    return e;
}

// "at least 1 reference value is necessary", or "at least <k> reference values are necessary".
Lin41Rechnung ZuWenige(int anzahl) {
    if (anzahl == 1)
        return Abbruch(TextFor(742), MeldungSymbol::Information);
    return Abbruch(TextFor(743) + QString::number(anzahl) + TextFor(744), MeldungSymbol::Information);
}

Lin41Rechnung Laufzeit(int nummer) {
    return Abbruch(Laufzeitfehler::Meldungstext(nummer), MeldungSymbol::Ausruf);
}

// Resistances (column 1) and set temperatures (column 2) of every reference row. A cell that is
// not a number is a type mismatch; a resistance that is one of the no-value marks is refused with
// its row, so that no curve is built on it.
bool LeseReferenzen(const QVector<Lin41Referenz>& referenzen, QVector<double>& r, QVector<double>& t,
                    Lin41Rechnung& fehler) {
    for (qsizetype i = 0; i < referenzen.size(); ++i) {
        bool okR = false;
        bool okT = false;
        const double wr = ZahlAusEingabe(referenzen[i].widerstand, &okR);
        const double wt = ZahlAusEingabe(referenzen[i].tSoll, &okT);
        if (!okR || !okT) {
            fehler = Laufzeit(Laufzeitfehler::Typunvertraeglich);
            return false;
        }
        if (Lin41IstMarke(wr)) {
            fehler = Abbruch(TextFor(714), MeldungSymbol::Ausruf, static_cast<int>(i) + 1);
            return false;
        }
        r << wr;
        t << wt;
    }
    return true;
}

// The finished columns; a value that left the range of numbers is reported, nothing is written.
Lin41Rechnung Fertig(const QVector<double>& widerstand, const QVector<double>& temperatur) {
    Lin41Rechnung e;
    for (qsizetype i = 0; i < widerstand.size(); ++i) {
        if (!std::isfinite(widerstand[i]) || !std::isfinite(temperatur[i]))
            return Laufzeit(Laufzeitfehler::Ueberlauf);
        e.widerstand << WiderstandTextRegel(widerstand[i]);
        e.temperatur << FormatNachkomma(temperatur[i], 3);
    }
    e.ok = true;
    return e;
}

// The standard table as the edit table shows it: temperatures and resistances read back.
void Standardspalten(QVector<double>& r, QVector<double>& t) {
    for (const StandardPunkt& p : StandardTabelle()) {
        t << Zellwert(p.temperatur, 3);
        r << Zellwert(p.widerstand, 5);
    }
}

Lin41Rechnung Regression(int ordnung, const QVector<Lin41Referenz>& referenzen,
                         const QVector<double>& stuetzpunkte, bool begrenzen) {
    if (referenzen.size() < ordnung + 1)
        return ZuWenige(ordnung + 1);
    QVector<double> r;
    QVector<double> t;
    Lin41Rechnung fehler;
    if (!LeseReferenzen(referenzen, r, t, fehler))
        return fehler;
    // Fewer distinct temperatures than coefficients leave the polynomial undetermined.
    if (QSet<double>(t.begin(), t.end()).size() < ordnung + 1)
        return Laufzeit(Laufzeitfehler::DivisionDurchNull);
    Lin41Polynom p;
    if (!Lin41Ausgleich(t, r, ordnung, p))
        return Laufzeit(Laufzeitfehler::DivisionDurchNull);

    const auto [tMin, tMax] = std::minmax_element(t.begin(), t.end());
    QVector<double> temperatur;
    QVector<double> widerstand;
    for (double grad : Lin41RegressionTemperaturen(stuetzpunkte, begrenzen, *tMin, *tMax)) {
        temperatur << Zellwert(grad, 3);
        widerstand << p(temperatur.last());
    }
    return Fertig(widerstand, temperatur);
}

} // namespace

Lin41Rechnung Lin41Abgleich1Punkt(const QVector<Lin41Referenz>& referenzen) {
    if (referenzen.size() != 1)
        return ZuWenige(1);
    QVector<double> r1;
    QVector<double> t1;
    Lin41Rechnung fehler;
    if (!LeseReferenzen(referenzen, r1, t1, fehler))
        return fehler;
    const double d = r1[0] - Pt100Widerstand(t1[0]);
    QVector<double> r;
    QVector<double> t;
    Standardspalten(r, t);
    for (double& wert : r)
        wert += d;
    return Fertig(r, t);
}

Lin41Rechnung Lin41Abgleich2Punkt(const QVector<Lin41Referenz>& referenzen) {
    if (referenzen.size() != 2)
        return ZuWenige(2);
    QVector<double> rr;
    QVector<double> tr;
    Lin41Rechnung fehler;
    if (!LeseReferenzen(referenzen, rr, tr, fehler))
        return fehler;
    const double ra = Pt100Widerstand(tr[0]);
    const double rb = Pt100Widerstand(tr[1]);
    if (rb - ra == 0.0)
        return Laufzeit(Laufzeitfehler::DivisionDurchNull);
    const double s = (rr[1] - rr[0]) / (rb - ra);
    const double o = rr[0] - s * ra;
    QVector<double> r;
    QVector<double> t;
    Standardspalten(r, t);
    for (double& wert : r)
        wert = o + s * wert;
    return Fertig(r, t);
}

Lin41Rechnung Lin41Regression2(const QVector<Lin41Referenz>& referenzen, const QVector<double>& stuetzpunkte,
                               bool begrenzen) {
    return Regression(2, referenzen, stuetzpunkte, begrenzen);
}

Lin41Rechnung Lin41Regression3(const QVector<Lin41Referenz>& referenzen, const QVector<double>& stuetzpunkte,
                               bool begrenzen) {
    return Regression(3, referenzen, stuetzpunkte, begrenzen);
}

Lin41Rechnung Lin41Regression4(const QVector<Lin41Referenz>& referenzen, const QVector<double>& stuetzpunkte,
                               bool begrenzen) {
    return Regression(4, referenzen, stuetzpunkte, begrenzen);
}

QVector<double> Lin41RegressionTemperaturen(const QVector<double>& stuetzpunkte, bool begrenzen, double tMin,
                                            double tMax) {
    QVector<double> t = stuetzpunkte;
    if (!begrenzen)
        return t;
    const double d = (tMax - tMin) * 0.1;
    const double lo = std::max(tMin - d, -200.0);
    const double hi = std::min(tMax + d, 850.0);
    for (double& grad : t) {
        if (grad < lo)
            grad = lo;
        else if (grad > hi)
            grad = hi;
    }
    return t;
}

double Lin41Polynom::operator()(double t) const {
    const double u = (t - mitte) / halbspanne;
    double summe = 0.0;
    for (qsizetype j = koeffizienten.size() - 1; j >= 0; --j)
        summe = summe * u + koeffizienten[j];
    return summe;
}

// Least squares through Householder reflections on the Vandermonde matrix of the centred and
// scaled temperatures: raw powers of T in °C make the normal equations lose most of their digits
// (references at 100..104 °C miss by milliohms in order 4).
bool Lin41Ausgleich(const QVector<double>& t, const QVector<double>& r, int ordnung, Lin41Polynom& polynom) {
    const qsizetype n = t.size();
    const qsizetype m = ordnung + 1;
    if (ordnung < 1 || n < m || r.size() != n)
        return false;
    const auto [tMin, tMax] = std::minmax_element(t.begin(), t.end());
    if (!(*tMax > *tMin))
        return false;
    polynom.mitte = (*tMin + *tMax) / 2.0;
    polynom.halbspanne = (*tMax - *tMin) / 2.0;
    if (!std::isfinite(polynom.mitte) || !std::isfinite(polynom.halbspanne) || polynom.halbspanne <= 0.0)
        return false;

    std::vector<std::vector<double>> a(n, std::vector<double>(m));
    std::vector<double> b(r.begin(), r.end());
    for (qsizetype i = 0; i < n; ++i) {
        const double u = (t[i] - polynom.mitte) / polynom.halbspanne;
        double p = 1.0;
        for (qsizetype j = 0; j < m; ++j) {
            a[i][j] = p;
            p *= u;
        }
    }

    std::vector<double> diagonale(m);
    for (qsizetype j = 0; j < m; ++j) {
        double norm = 0.0;
        for (qsizetype i = j; i < n; ++i)
            norm += a[i][j] * a[i][j];
        norm = std::sqrt(norm);
        if (norm == 0.0)
            return false;
        const double alpha = a[j][j] > 0.0 ? -norm : norm;
        std::vector<double> v(n - j);
        for (qsizetype i = j; i < n; ++i)
            v[i - j] = a[i][j];
        v[0] -= alpha;
        double vv = 0.0;
        for (double x : v)
            vv += x * x;
        if (vv > 0.0) {
            for (qsizetype c = j; c < m; ++c) {
                double s = 0.0;
                for (qsizetype i = j; i < n; ++i)
                    s += v[i - j] * a[i][c];
                s *= 2.0 / vv;
                for (qsizetype i = j; i < n; ++i)
                    a[i][c] -= s * v[i - j];
            }
            double s = 0.0;
            for (qsizetype i = j; i < n; ++i)
                s += v[i - j] * b[i];
            s *= 2.0 / vv;
            for (qsizetype i = j; i < n; ++i)
                b[i] -= s * v[i - j];
        }
        diagonale[j] = a[j][j];
    }

    // A diagonal element that vanished against the largest one: the columns are dependent.
    double groesste = 0.0;
    for (double d : diagonale)
        groesste = std::max(groesste, std::abs(d));
    for (double d : diagonale)
        if (!(std::abs(d) > 1e-10 * groesste))
            return false;

    polynom.koeffizienten.resize(m);
    for (qsizetype j = m - 1; j >= 0; --j) {
        double s = b[j];
        for (qsizetype c = j + 1; c < m; ++c)
            s -= a[j][c] * polynom.koeffizienten[c];
        polynom.koeffizienten[j] = s / a[j][j];
        if (!std::isfinite(polynom.koeffizienten[j]))
            return false;
    }
    return true;
}
