#include "curves/resistance/model/Regression.h"

#include "base/Globales.h"
#include "base/RuntimeErrors.h"
#include "base/Texts.h"
#include "curves/resistance/model/Interpolation.h"
#include "curves/resistance/model/Konstanten.h"
#include "curves/resistance/model/Lin41Kurve.h"

#include <QLocale>
#include <QSet>
#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <optional>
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
    // The order as the write checks it: the single-precision values of the texts; equal
    // neighbours (the limit option repeats the first and last point) pass.
    for (qsizetype i = 1; i < e.widerstand.size() && e.fallendeZeile == 0; ++i) {
        const auto wert = [&e](qsizetype k) {
            return static_cast<float>(ZahlAusEingabe(e.widerstand[k], nullptr));
        };
        if (wert(i) < wert(i - 1))
            e.fallendeZeile = static_cast<int>(i + 1);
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
    const auto [tMin, tMax] = std::minmax_element(t.begin(), t.end());
    QVector<double> temperatur;
    for (double grad : Lin41RegressionTemperaturen(stuetzpunkte, begrenzen, *tMin, *tMax))
        temperatur << Zellwert(grad, 3);
    QVector<double> widerstand;
    if (!Lin41Ausgleich(t, r, ordnung, temperatur, widerstand))
        return Laufzeit(Laufzeitfehler::DivisionDurchNull);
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

namespace {

using Bruch = boost::multiprecision::cpp_rational;

// The exact value of the decimal number that the double stands for (its shortest text): the
// inputs are decimal cell texts, and the binary double would add digits they never had.
std::optional<Bruch> Dezimalwert(double wert) {
    if (!std::isfinite(wert))
        return std::nullopt;
    const QString text = QString::number(wert, 'e', QLocale::FloatingPointShortest);
    const qsizetype e = text.indexOf(u'e');
    if (e < 0)
        return std::nullopt;
    bool ok = false;
    const int exponent = text.mid(e + 1).toInt(&ok);
    if (!ok)
        return std::nullopt;
    QString mantisse = text.left(e);
    const bool negativ = mantisse.startsWith(u'-');
    if (negativ)
        mantisse.remove(0, 1);
    const qsizetype punkt = mantisse.indexOf(u'.');
    const int nachkomma = punkt < 0 ? 0 : static_cast<int>(mantisse.size() - punkt - 1);
    mantisse.remove(u'.');
    boost::multiprecision::cpp_int ziffern(mantisse.toStdString());
    const int stellen = exponent - nachkomma;
    boost::multiprecision::cpp_int zehnerpotenz = boost::multiprecision::pow(
        boost::multiprecision::cpp_int(10), static_cast<unsigned>(std::abs(stellen)));
    Bruch b = stellen >= 0 ? Bruch(ziffern * zehnerpotenz) : Bruch(ziffern, zehnerpotenz);
    return negativ ? Bruch(-b) : b;
}

} // namespace

bool Lin41Ausgleich(const QVector<double>& t, const QVector<double>& r, int ordnung,
                    const QVector<double>& temperaturen, QVector<double>& widerstaende) {
    const qsizetype n = t.size();
    const int m = ordnung + 1;
    if (ordnung < 1 || n < m || r.size() != n)
        return false;
    std::vector<Bruch> tb;
    std::vector<Bruch> rb;
    for (qsizetype i = 0; i < n; ++i) {
        const std::optional<Bruch> ti = Dezimalwert(t[i]);
        const std::optional<Bruch> ri = Dezimalwert(r[i]);
        if (!ti || !ri)
            return false;
        tb.push_back(*ti);
        rb.push_back(*ri);
    }
    // Normal equations: sum T^(i+j) c_j = sum R T^i.
    std::vector<Bruch> potenzsummen(2 * m - 1);
    std::vector<Bruch> rechts(m);
    for (qsizetype i = 0; i < n; ++i) {
        Bruch p = 1;
        for (int j = 0; j < 2 * m - 1; ++j) {
            potenzsummen[j] += p;
            if (j < m)
                rechts[j] += rb[i] * p;
            p *= tb[i];
        }
    }
    std::vector<std::vector<Bruch>> a(m, std::vector<Bruch>(m + 1));
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < m; ++j)
            a[i][j] = potenzsummen[i + j];
        a[i][m] = rechts[i];
    }
    // Gaussian elimination; exact, so any non-zero pivot will do and only a singular system fails.
    for (int k = 0; k < m; ++k) {
        int pivot = k;
        while (pivot < m && a[pivot][k] == 0)
            ++pivot;
        if (pivot == m)
            return false;
        std::swap(a[k], a[pivot]);
        for (int i = k + 1; i < m; ++i) {
            if (a[i][k] == 0)
                continue;
            const Bruch faktor = a[i][k] / a[k][k];
            for (int j = k; j <= m; ++j)
                a[i][j] -= faktor * a[k][j];
        }
    }
    std::vector<Bruch> c(m);
    for (int k = m - 1; k >= 0; --k) {
        Bruch s = a[k][m];
        for (int j = k + 1; j < m; ++j)
            s -= a[k][j] * c[j];
        c[k] = s / a[k][k];
    }
    widerstaende.clear();
    for (double grad : temperaturen) {
        const std::optional<Bruch> x = Dezimalwert(grad);
        if (!x)
            return false;
        Bruch summe = 0;
        for (int j = m - 1; j >= 0; --j)
            summe = summe * *x + c[j];
        widerstaende << summe.convert_to<double>();
    }
    return true;
}
