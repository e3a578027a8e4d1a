// The user curve's logic without widgets: Pt100, grids, standard table, typed values, the
// comparison with the instrument's copy, the checks before a write, and the plot axes.
#include "TestBench.h"

#include "base/Globales.h"
#include "base/Texts.h"
#include "curves/resistance/model/Konstanten.h"
#include "curves/resistance/model/Lin41Kurve.h"
#include "window/plot/model/PlotAchsen.h"

#include <QTest>
#include <cmath>

namespace {
// QString::number ignores the locale, so these texts always use a dot and five decimals.
QString Fuenf(double v) {
    return QString::number(v, 'f', 5);
}
// One table row as its three cell texts: number, resistance, temperature.
Zeilentexte Zeile(int nr, const QString& r, const QString& t) {
    return {QString::number(nr), r, t};
}
} // namespace

class ResistanceModelTest : public QObject {
    Q_OBJECT
private slots:
    // init runs before every test function, so each one starts with the same LanguageOffset.
    void init() { LanguageOffset = 2000; }

    // row is the 1-based index into StandardTabelle. The expected text is the table's resistance
    // with five decimals.
    void pt100AndStandardTable_data() {
        QTest::addColumn<int>("row"); // 0: the function alone
        QTest::addColumn<double>("t");
        QTest::addColumn<QString>("ohm");
        // Row 17 holds 0 °C, which is index 16 in the table.
        QTest::newRow("0 degrees") << 17 << 0.0 << QStringLiteral("100.00000");
        QTest::newRow("-200") << 1 << -200.0 << QStringLiteral("18.52008");
        QTest::newRow("-110") << 10 << -110.0 << QStringLiteral("56.19301");
        QTest::newRow("-100") << 11 << -100.0 << QStringLiteral("60.25584");
        QTest::newRow("5") << 18 << 5.0 << QStringLiteral("101.95270");
        QTest::newRow("100") << 23 << 100.0 << QStringLiteral("138.50550");
        QTest::newRow("250") << 30 << 250.0 << QStringLiteral("194.09810");
        QTest::newRow("850") << 50 << 850.0 << QStringLiteral("390.48110");
    }
    void pt100AndStandardTable() {
        QFETCH(int, row);
        QFETCH(double, t);
        QFETCH(QString, ohm);
        // row - 1 turns the 1-based row into an index.
        const StandardPunkt& p = StandardTabelle()[row - 1];
        QCOMPARE(p.temperatur, t);
        QCOMPARE(Fuenf(p.widerstand), ohm);
        // Below 100 Ohm five decimals, from 100 Ohm on four.
        const double r = Pt100Widerstand(t);
        // The table value is the formula rounded to 1e-5 below 100 Ohm and to 1e-4 above. Example:
        // 850 °C gives 390.481125, rounded to 390.4811, which five decimals show as "390.48110".
        QCOMPARE(p.widerstand, std::round(r * (r < 100 ? 1e5 : 1e4)) / (r < 100 ? 1e5 : 1e4));
    }

    // A deviation from Pt100 below what the value resolves is rounding: 0. A real one stays.
    void deviationFromPt100() {
        // Each standard point is checked twice: once after a round trip through its display text
        // and typed input, and once in single precision. Both must count as no deviation.
        for (const StandardPunkt& p : StandardTabelle()) {
            QCOMPARE(Pt100Abweichung(ZahlAusEingabe(WiderstandText(p.widerstand), nullptr), p.temperatur),
                     0.0);
            QCOMPARE(Pt100Abweichung(static_cast<float>(p.widerstand), static_cast<float>(p.temperatur)),
                     0.0);
        }
        // 0.0005 Ohm is above the resolution at 50 °C and must come back unchanged.
        QVERIFY(std::abs(Pt100Abweichung(Pt100Widerstand(50.0) + 0.0005, 50.0) - 0.0005) < 1e-9);
        // At -150 °C the value is below 100 Ohm, where the resolution is 1e-5. A deviation of
        // 0.00002 is therefore real and keeps its sign.
        QVERIFY(std::abs(Pt100Abweichung(Pt100Widerstand(-150.0) - 0.00002, -150.0) + 0.00002) < 1e-9);
    }

    void pt100Branches() {
        // Both branches meet at 0 degrees; the cubic term acts only below.
        QCOMPARE(Pt100Widerstand(0.0), 100.0);
        // Negative zero takes the same branch result as zero.
        QCOMPARE(Pt100Widerstand(-0.0), 100.0);
        // At 850 °C, six decimals show the unrounded formula value that row 50 of the table
        // rounds.
        QCOMPARE(QString::number(Pt100Widerstand(850.0), 'f', 6), QStringLiteral("390.481125"));
        const double t = -100.0;
        // At -100 °C the result differs from the quadratic terms alone, which shows that a further
        // term acts below zero.
        QVERIFY(Pt100Widerstand(t) != 100.0 * (1 + 3.9083e-3 * t - 5.775e-7 * t * t));
    }

    void grids() {
        const Temperaturgitter& s = StandardGitter();
        const Temperaturgitter& w = WerkskalibrierscheinGitter();
        // Both grids span -200 to 850. A sorted range with no equal neighbours is strictly
        // increasing.
        for (const Temperaturgitter* g : {&s, &w}) {
            QCOMPARE(g->front(), -200.0);
            QCOMPARE(g->back(), 850.0);
            QVERIFY(std::is_sorted(g->begin(), g->end()));
            QVERIFY(std::adjacent_find(g->begin(), g->end()) == g->end());
        }
        // Spot checks where the two grids differ in their spacing.
        QCOMPARE(s[10], -100.0);
        QCOMPARE(s[11], -80.0);
        QCOMPARE(s[15], -5.0);
        QCOMPARE(s[28], 220.0);
        QCOMPARE(s[29], 250.0);
        QCOMPARE(w[9], -20.0);
        QCOMPARE(w[14], 10.0);
        QCOMPARE(w[21], 80.0);
        QCOMPARE(w[28], 220.0);

        // These calls set the global Stuetzpunkte. The test ends with StuetzpunkteStandard() so
        // later tests see the standard grid.
        StuetzpunkteWerkskalibrierschein();
        QCOMPARE(Stuetzpunkte, w);
        StuetzpunkteStandard();
        QCOMPARE(Stuetzpunkte, s);
        // The standard table keeps the standard grid whatever Stuetzpunkte holds.
        StuetzpunkteWerkskalibrierschein();
        // Index 14 is -20 °C in the standard grid, even while Stuetzpunkte holds the factory grid.
        QCOMPARE(StandardTabelle()[14].temperatur, -20.0);
        StuetzpunkteStandard();
    }

    // An empty cell means the input was refused. texts lists the message numbers joined into one
    // message, and icon says whether that message carries a symbol.
    void typedValues_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("resistance");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");     // empty: refused
        QTest::addColumn<QList<int>>("texts"); // texts of the message
        QTest::addColumn<bool>("icon");
        const QString en = QStringLiteral("en_US");
        QTest::newRow("400") << en << true << "400"
                             << "" << QList<int>{714, 740} << false;
        // 399.99999 becomes 400.0f in single precision, so it fails the same range check as 400.
        QTest::newRow("399.99999 is 400 in single") << en << true << "399.99999"
                                                    << "" << QList<int>{714, 740} << false;
        QTest::newRow("399.5") << en << true << "399.5"
                               << "399.50000" << QList<int>{} << false;
        // Zero and negative values get text 741 instead of 740. Range messages for resistances
        // have no icon; unreadable input has one.
        QTest::newRow("0") << en << true << "0"
                           << "" << QList<int>{714, 741} << false;
        QTest::newRow("-1") << en << true << "-1"
                            << "" << QList<int>{714, 741} << false;
        // Input that is not a number, including an empty string, gets text 714 alone, with the
        // icon.
        QTest::newRow("abc ohm") << en << true << "abc"
                                 << "" << QList<int>{714} << true;
        QTest::newRow("empty") << en << true << ""
                               << "" << QList<int>{714} << true;
        // A single-precision value shows its seven digits, not its binary expansion (138.50549).
        QTest::newRow("138.5055") << en << true << "138.5055"
                                  << "138.50550" << QList<int>{} << false;
        QTest::newRow("399,5 German") << "de_DE" << true << "399,5"
                                      << "399,50000" << QList<int>{} << false;
        QTest::newRow("-200") << en << false << "-200"
                              << "-200.000" << QList<int>{} << false;
        QTest::newRow("1000") << en << false << "1000"
                              << "1000.000" << QList<int>{} << false;
        // Values just outside -200..1000 that round to the bound at three decimals are accepted
        // and shown as the bound. -200.01 and 1000.01 are refused with their own texts.
        QTest::newRow("-200.00005") << en << false << "-200.00005"
                                    << "-200.000" << QList<int>{} << false;
        QTest::newRow("1000.00005") << en << false << "1000.00005"
                                    << "1000.000" << QList<int>{} << false;
        QTest::newRow("-200.01") << en << false << "-200.01"
                                 << "" << QList<int>{714, 746} << true;
        QTest::newRow("1000.01") << en << false << "1000.01"
                                 << "" << QList<int>{714, 745} << true;
        QTest::newRow("abc degrees") << en << false << "abc"
                                     << "" << QList<int>{714} << true;
        // In the German locale a comma is read and written as the decimal sign.
        QTest::newRow("-5,25 German") << "de_DE" << false << "-5,25"
                                      << "-5,250" << QList<int>{} << false;
    }
    void typedValues() {
        QFETCH(QString, locale);
        QFETCH(bool, resistance);
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        QFETCH(QList<int>, texts);
        QFETCH(bool, icon);
        LocaleGuard guard{QLocale(locale)};
        const Lin41Eingabe e = resistance ? PruefeWiderstand(typed) : PruefeTemperatur(typed);
        // Accepted exactly when the row expects a cell text.
        QCOMPARE(e.angenommen, !cell.isEmpty());
        if (e.angenommen) {
            QCOMPARE(e.zelle, cell);
            return;
        }
        QStringList erwartet;
        for (int n : texts)
            erwartet << TextFor(n);
        // The message is the expected texts joined with newlines.
        QCOMPARE(e.meldung, erwartet.join(QLatin1Char('\n')));
        QCOMPARE(e.mitSymbol, icon);
    }

    void resistanceTextRule() {
        LocaleGuard guard{QLocale(QStringLiteral("en_US"))};
        // From 100 Ohm on the value is rounded to four decimals and shown with five. Example:
        // 123.45678 becomes "123.45680". Below 100, 99.123456 keeps five rounded decimals,
        // "99.12346".
        QCOMPARE(WiderstandTextRegel(123.4567), QStringLiteral("123.45670"));
        QCOMPARE(WiderstandTextRegel(123.45678), QStringLiteral("123.45680"));
        QCOMPARE(WiderstandTextRegel(99.123456), QStringLiteral("99.12346"));
        QCOMPARE(WiderstandTextRegel(100.0), QStringLiteral("100.00000"));
    }

    void comparison() {
        LocaleGuard guard{QLocale(QStringLiteral("en_US"))};
        Lin41Kopie kopie;
        // The copy holds two points. The second one holds Lin41Fehlwert in both columns.
        kopie.Lin41Punkte = 2;
        kopie.Lin41Widerstand = {100.0f, Lin41Fehlwert};
        kopie.Lin41Temperatur = {0.0f, Lin41Fehlwert};
        const QVector<Zeilentexte> zeilen = {
            Zeile(1, "100.00000", "0.000"),
            // A missing value differs even from a cell that reads like it.
            Zeile(2, "-999999.00000", "-999999.000"),
            // Rows beyond the copy differ: the instrument has no value for them.
            Zeile(3, "120.00000", "50.000")};
        // One comparison result for each table row, whatever the copy's length.
        const QVector<Zeilenvergleich> v = Lin41Vergleich(zeilen, kopie);
        QCOMPARE(v.size(), 3);
        QVERIFY(!v[0].widerstandAnders && !v[0].temperaturAnders);
        QVERIFY(v[1].widerstandAnders && v[1].temperaturAnders);
        QVERIFY(v[2].widerstandAnders && v[2].temperaturAnders);
        // A table shorter than the copy compares only its rows.
        QCOMPARE(Lin41Vergleich({zeilen[0]}, kopie).size(), 1);
        // A difference in the fifth decimal counts as a difference.
        QVERIFY(Lin41Vergleich({Zeile(1, "100.00001", "0.000")}, kopie)[0].widerstandAnders);
    }

    void writeChecks() {
        LocaleGuard guard{QLocale(QStringLiteral("en_US"))};
        QVector<Zeilentexte> zeilen;
        // 50 rows with resistances 101..150 and temperatures 1..50, both rising.
        for (int i = 1; i <= 50; ++i)
            zeilen.append(Zeile(i, Fuenf(100.0 + i), QString::number(i, 'f', 3)));
        Lin41Schreibpruefung p = Lin41SchreibPruefen(zeilen);
        QVERIFY(p.inOrdnung());
        // Row 50's resistance, 100 + 50, as a single-precision number.
        QCOMPARE(p.widerstand[49], 150.0f);

        // Equal neighbours pass; a smaller one fails at its own row, the last one counting.
        zeilen[10][1] = zeilen[9][1];
        QVERIFY(Lin41SchreibPruefen(zeilen).inOrdnung());
        // Rows 21 and 31 each fall below their predecessor. The later one, 31, is reported.
        zeilen[20][1] = QStringLiteral("50.00000");
        zeilen[30][1] = QStringLiteral("60.00000");
        p = Lin41SchreibPruefen(zeilen);
        QCOMPARE(p.ordnungZeile, 31);
        QCOMPARE(p.ungueltigZeile, 0);

        // An invalid cell stops the order check; the last invalid cell counts.
        zeilen[4][2] = KeinWert();
        zeilen[7][1] = QString();
        zeilen[8][2] = QStringLiteral("1e60"); // no single-precision value
        p = Lin41SchreibPruefen(zeilen);
        QCOMPARE(p.ungueltigZeile, 9);
        QCOMPARE(p.ungueltigSpalte, 2);
        QCOMPARE(p.ordnungZeile, 0);

        // The instrument takes 50 points, no fewer.
        QVERIFY(Lin41SchreibPruefen(zeilen.mid(0, 10)).punktzahlFalsch);
    }

    void curveParameters() {
        // Count words above 50 become 50; smaller ones pass through unchanged.
        QCOMPARE(Lin41Parameter::PunktzahlAusWort(65535), 50);
        QCOMPARE(Lin41Parameter::PunktzahlAusWort(60), 50);
        QCOMPARE(Lin41Parameter::PunktzahlAusWort(50), 50);
        QCOMPARE(Lin41Parameter::PunktzahlAusWort(10), 10);
        QCOMPARE(Lin41Parameter::PunktzahlAusWort(0), 0);
        // Point 50's second temperature half is the last parameter a read may ask for.
        QCOMPARE(Lin41Parameter::Temperatur(50) + 1, 221);
        // Both access numbers map to the ErrPoint numbers reported in failure messages.
        QCOMPARE(Lin41Parameter::ErrPoint(Lin41Parameter::Anzahl), 2);
        QCOMPARE(Lin41Parameter::ErrPoint(Lin41Parameter::Widerstand(1)), 4);
    }

    // Edge cases for the axis: equal bounds, zero, NaN on one or both sides, huge values and a
    // span far below the step size.
    void axes_data() {
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::newRow("curve") << 18.52 << 390.48;
        QTest::newRow("temperatures") << -200.0 << 850.0;
        QTest::newRow("one value") << 100.0 << 100.0;
        QTest::newRow("zero") << 0.0 << 0.0;
        QTest::newRow("nothing") << double(NAN) << double(NAN);
        QTest::newRow("one bound") << double(NAN) << 5.0;
        QTest::newRow("sentinels") << -99999999.0 << 99999999.0;
        QTest::newRow("tiny span") << 100.00001 << 100.00002;
    }
    void axes() {
        QFETCH(double, lo);
        QFETCH(double, hi);
        const PlotAchse a = AchseFuer(lo, hi, 8);
        // Whatever the input, the axis is finite and non-empty, contains each finite bound, and
        // has 2 to 12 marks. The first mark is exactly min, and the last mark is max within a
        // tolerance relative to the step.
        QVERIFY(std::isfinite(a.min) && std::isfinite(a.max) && std::isfinite(a.schritt));
        QVERIFY(a.min < a.max);
        if (std::isfinite(lo))
            QVERIFY(a.min <= lo && lo <= a.max);
        if (std::isfinite(hi))
            QVERIFY(a.min <= hi && hi <= a.max);
        QVERIFY(a.marken.size() >= 2 && a.marken.size() <= 12);
        QCOMPARE(a.marken.front(), a.min);
        QVERIFY(std::abs(a.marken.back() - a.max) <= a.schritt * 1e-9);
        for (double m : a.marken)
            QVERIFY(std::isfinite(a.Anteil(m)));
    }

    void rangeSkipsMissing() {
        double lo = 0;
        double hi = 0;
        // With true, the x coordinates count and NaN ones are skipped, so one NaN point gives no
        // range.
        QVERIFY(!Bereich({QPointF(NAN, 1)}, true, lo, hi));
        // The infinite y does not matter. The x values 3 and 1 give the range 1..3.
        QVERIFY(Bereich({QPointF(NAN, 1), QPointF(3, 2), QPointF(1, INFINITY)}, true, lo, hi));
        QCOMPARE(lo, 1.0);
        QCOMPARE(hi, 3.0);
    }
};

QTEST_GUILESS_MAIN(ResistanceModelTest)
#include "tst_resistancemodel.moc"
