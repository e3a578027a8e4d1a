// The interpolations in the instrument's curve and the adjustments and regressions, without widgets.
#include "TestBench.h"

#include "base/Globales.h"
#include "base/ProgramState.h"
#include "base/Texts.h"
#include "curves/resistance/model/Interpolation.h"
#include "curves/resistance/model/Konstanten.h"
#include "curves/resistance/model/Regression.h"

#include <QTest>
#include <cmath>

namespace {

// Copies the standard grid into a QVector<double>, the form the regressions take. The tests below
// rely on 50 entries, with the first at -200, the 17th at 0 and the last at 850, as
// onePointShiftsTheStandardTable checks.
QVector<double> StandardGrid() {
    return QVector<double>(StandardGitter().begin(), StandardGitter().end());
}

// The first field is always "0.00000", and the set temperature gets 3 decimals. This overload
// takes the resistance as raw text, so refusal rows can pass cells that are no number or that hold
// out-of-range marks.
Lin41Referenz Ref(double tSoll, const QString& widerstand) {
    return {QStringLiteral("0.00000"), widerstand, FormatNachkomma(tSoll, 3)};
}
// Formats the resistance to 5 decimals before it becomes text. For example, Ref(0.0, 100.5)
// carries "100.50000", so the calculations parse exactly the digits a table cell would show.
Lin41Referenz Ref(double tSoll, double widerstand) {
    return Ref(tSoll, FormatNachkomma(widerstand, 5));
}
// References on the standard curve, as the table shows them.
QVector<Lin41Referenz> AufPt100(const QVector<double>& temperaturen) {
    // Each temperature gets the standard curve's own resistance, so any fit through these
    // references should give that curve back wherever its order allows.
    QVector<Lin41Referenz> refs;
    for (double t : temperaturen)
        refs << Ref(t, Pt100Widerstand(t));
    return refs;
}

// Maps a method number to a calculation: 1 is the one-point adjustment, 2 the two-point
// adjustment, and 3 to 5 a regression of order art-1; any other number falls through to order 4.
// The begrenzen flag reaches only the regressions.
Lin41Rechnung Rechne(int art, const QVector<Lin41Referenz>& refs, bool begrenzen = true) {
    switch (art) {
    case 1:
        return Lin41Abgleich1Punkt(refs);
    case 2:
        return Lin41Abgleich2Punkt(refs);
    case 3:
        return Lin41Regression2(refs, StandardGrid(), begrenzen);
    case 4:
        return Lin41Regression3(refs, StandardGrid(), begrenzen);
    default:
        return Lin41Regression4(refs, StandardGrid(), begrenzen);
    }
}

// A small copy of an instrument curve: 10 points from -50 to 400 °C.
const QVector<float> KopieR{80.25f, 100.0f, 119.4f, 138.5055f, 157.3f,
                            175.8f, 194.1f, 212.0f, 229.7f,    247.1f};
// KopieR and KopieT are parallel: index i pairs a resistance with its temperature, and both rise
// from index 0 to 9.
const QVector<float> KopieT{-50, 0, 50, 100, 150, 200, 250, 300, 350, 400};

} // namespace

// QTest data columns can hold only registered meta types, so both custom column types need this
// declaration.
Q_DECLARE_METATYPE(QVector<Lin41Referenz>)
Q_DECLARE_METATYPE(MeldungSymbol)

class ReferenceMathTest : public QObject {
    Q_OBJECT

private slots:
    // Fixing the default locale to US English makes QLocale() mean English in every test;
    // LocaleGuard then switches to German only for the length of its scope.
    void initTestCase() {
        LanguageOffset = 2000;
        Fehlerpraefix = TextFor(702) + QStringLiteral(" ");
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // Which way, value in, copy size; expected value and message (English; German in column 2).
    void interpolation_data() {
        // Only the first punkte points of the copy count. Worked example for "R inside": 90.125
        // lies between 80.25 at -50 and 100 at 0, so (90.125-80.25)/(100-80.25) = 0.5 and the
        // result is -50+0.5*50 = -25. A count of 50 behaves like the full 10-point copy. A 1-point
        // copy yields Lin41Fehlwert with no message, while a 4-point copy already ends at 100 °C.
        QTest::addColumn<bool>("zuTemp");
        QTest::addColumn<double>("eingabe");
        QTest::addColumn<int>("punkte");
        QTest::addColumn<double>("erwartet");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("meldungDe");
        QTest::newRow("R below point 1") << true << 80.24 << 10 << Lin41UnterKurve << "geht nicht, min 80.25"
                                         << "geht nicht, min 80,25";
        QTest::newRow("R exactly point 1") << true << 80.25 << 10 << -50.0 << ""
                                           << "";
        QTest::newRow("R inside") << true << 90.125 << 10 << -25.0 << ""
                                  << "";
        QTest::newRow("R on a point") << true << 138.5055 << 10 << 100.0 << ""
                                      << "";
        QTest::newRow("R exactly point 10") << true << 247.1 << 10 << 400.0 << ""
                                            << "";
        QTest::newRow("R above point 10 of a 10-point copy")
            << true << 247.2 << 10 << Lin41UeberKurve << "geht nicht, max 247.1"
            << "geht nicht, max 247,1";
        QTest::newRow("count larger than the copy")
            << true << 247.2 << 50 << Lin41UeberKurve << "geht nicht, max 247.1"
            << "geht nicht, max 247,1";
        QTest::newRow("a copy of 1 point") << true << 90.0 << 1 << double(Lin41Fehlwert) << ""
                                           << "";
        QTest::newRow("T below point 1") << false << -50.001 << 10 << Lin41UnterKurve << "geht nicht, min -50"
                                         << "geht nicht, min -50";
        QTest::newRow("T exactly point 1") << false << -50.0 << 10 << 80.25 << ""
                                           << "";
        QTest::newRow("T inside") << false << -25.0 << 10 << 90.125 << ""
                                  << "";
        QTest::newRow("T above point 4 of a 4-point copy")
            << false << 100.5 << 4 << Lin41UeberKurve << "geht nicht, max 100"
            << "geht nicht, max 100";
    }
    // Runs every row once in English and once in German. The value must match within 1e-9 in both
    // runs, so only the message's decimal separator may change between them.
    void interpolation() {
        QFETCH(bool, zuTemp);
        QFETCH(double, eingabe);
        QFETCH(int, punkte);
        QFETCH(double, erwartet);
        QFETCH(QString, meldung);
        QFETCH(QString, meldungDe);
        for (const bool deutsch : {false, true}) {
            LocaleGuard g(deutsch ? QLocale(QLocale::German, QLocale::Germany) : QLocale());
            const Lin41Wert w = zuTemp ? Lin41WiderstandZuTemp(eingabe, punkte, KopieR, KopieT)
                                       : Lin41TempZuWiderstand(eingabe, punkte, KopieR, KopieT);
            // On failure this prints the value with 17 significant digits, enough to tell apart
            // doubles that would display identically.
            QVERIFY2(std::abs(w.wert - erwartet) < 1e-9, qPrintable(QString::number(w.wert, 'g', 17)));
            QCOMPARE(w.meldung, deutsch ? meldungDe : meldung);
        }
    }

    // Values a copy cannot give: a missing point, and neighbours that round to one value.
    void interpolationWithoutSlope() {
        // With t[3] set to the missing mark, 120 Ω falls between 119.4 and 138.5055, and 60 °C
        // falls between 50 and that mark. Both lookups must return Lin41Fehlwert and not a number
        // computed from the mark; the resistance lookup must also leave the message empty.
        QVector<float> t = KopieT;
        t[3] = static_cast<float>(Lin41Fehlwert);
        QCOMPARE(Lin41WiderstandZuTemp(120.0, 10, KopieR, t).wert, Lin41Fehlwert);
        QVERIFY(Lin41WiderstandZuTemp(120.0, 10, KopieR, t).meldung.isEmpty());
        QCOMPARE(Lin41TempZuWiderstand(60.0, 10, KopieR, t).wert, Lin41Fehlwert);

        // r holds two neighbouring floats with a slope of almost nothing between them. Asking for
        // exactly the second one must give that point's temperature of 1.0 and no infinity or NaN.
        // QCOMPARE on doubles is fuzzy to about twelve significant digits, so the tiny offset of
        // neben is far too large to pass as 100.
        const float neben = std::nextafter(100.0f, 200.0f); // 100.0000076, shown as 100
        const QVector<float> r{100.0f, neben, 110.0f};
        const QVector<float> grad{0.0f, 1.0f, 25.0f};
        const Lin41Wert w = Lin41WiderstandZuTemp(neben, 3, r, grad);
        QVERIFY(std::isfinite(w.wert));
        QCOMPARE(w.wert, 1.0);
        // Here the two close temperatures meet the close resistances, and 0.0001 °C is expected to
        // give 100.0 and not the float just above it.
        const QVector<float> dicht{0.0f, 0.0001f, 10.0f};
        QCOMPARE(Lin41TempZuWiderstand(0.0001, 3, r, dicht).wert, 100.0);
    }

    // Resistance texts keep 5 decimals. Below 100 all five are real: 18.520081 gives 18.52008.
    // From 100 on, the fifth decimal is 0: 123.45671 gives 123.45670. 99.999996 rounds up into the
    // 100 range and prints as 100.00000. The below-curve mark prints as an ordinary number.
    void resistanceText_data() {
        QTest::addColumn<double>("ohm");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::newRow("below 100") << 18.520081 << "18.52008"
                                   << "18,52008";
        QTest::newRow("just below 100 rounds up") << 99.999996 << "100.00000"
                                                  << "100,00000";
        QTest::newRow("100") << 100.0 << "100.00000"
                             << "100,00000";
        QTest::newRow("fifth decimal is 0 from 100 on") << 123.45671 << "123.45670"
                                                        << "123,45670";
        QTest::newRow("mark below the curve") << Lin41UnterKurve << "-99999999.00000"
                                              << "-99999999,00000";
    }
    void resistanceText() {
        QFETCH(double, ohm);
        QFETCH(QString, english);
        QFETCH(QString, german);
        QCOMPARE(WiderstandTextRegel(ohm), english);
        LocaleGuard g(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(WiderstandTextRegel(ohm), german);
    }

    // The reference of 100.5 Ω at 0 °C lies 0.5 Ω above the standard 100 Ω. Each checked row is
    // the standard value plus 0.5, for example row 1 is 18.52008+0.5 = 19.02008 and row 50 is
    // 390.48110+0.5 = 390.98110. So the one-point adjustment adds a constant offset.
    void onePointShiftsTheStandardTable() {
        for (const bool deutsch : {false, true}) {
            LocaleGuard g(deutsch ? QLocale(QLocale::German, QLocale::Germany) : QLocale());
            const Lin41Rechnung e = Lin41Abgleich1Punkt({Ref(0.0, 100.5)});
            QVERIFY(e.ok);
            QCOMPARE(e.widerstand.size(), 50);
            const QStringList erwartet{"19.02008",  "56.69301",  "60.75584",  "100.50000",
                                       "102.45270", "139.00550", "194.59810", "390.98110"};
            // The row numbers count from 1, hence the zeilen[i]-1 below. Row 17 is the 0 °C row,
            // where the reference itself shows.
            const int zeilen[] = {1, 10, 11, 17, 18, 23, 30, 50};
            for (int i = 0; i < 8; ++i) {
                QString text = erwartet[i];
                if (deutsch)
                    text.replace(u'.', u',');
                QCOMPARE(e.widerstand[zeilen[i] - 1], text);
            }
            QCOMPARE(e.temperatur.first(), deutsch ? QStringLiteral("-200,000") : QStringLiteral("-200.000"));
            QCOMPARE(e.temperatur[16], deutsch ? QStringLiteral("0,000") : QStringLiteral("0.000"));
            QCOMPARE(e.temperatur.last(), deutsch ? QStringLiteral("850,000") : QStringLiteral("850.000"));
        }
    }

    void twoPointOnTheStandardCurveReproducesIt() {
        // A one-point adjustment with 100 Ω at 0 °C adds no offset, so it serves as the unchanged
        // standard table to compare against.
        const Lin41Rechnung standard = Lin41Abgleich1Punkt({Ref(0.0, 100.0)});
        QVERIFY(standard.ok);
        QCOMPARE(standard.widerstand[0], QStringLiteral("18.52008"));
        QCOMPARE(standard.widerstand[49], QStringLiteral("390.48110"));
        // Both references lie on the standard curve, so the two-point adjustment must change
        // nothing and match the standard table text for text in both columns.
        const Lin41Rechnung e = Lin41Abgleich2Punkt({Ref(0.0, 100.0), Ref(100.0, 138.5055)});
        QVERIFY(e.ok);
        QCOMPARE(e.widerstand, standard.widerstand);
        QCOMPARE(e.temperatur, standard.temperatur);
    }

    // Three references on the standard curve above 0 °C: the standard curve is of second order
    // there, so the regression gives it back at every grid temperature above 0 °C.
    void secondOrderReproducesTheStandardCurve() {
        // The limit option is off, so the temperature column must equal the grid. Rows at or below
        // 0 °C are not compared, because there the standard curve is not of second order.
        const Lin41Rechnung e = Lin41Regression2(AufPt100({20.0, 100.0, 400.0}), StandardGrid(), false);
        QVERIFY(e.ok);
        const QVector<double> grid = StandardGrid();
        for (int j = 0; j < 50; ++j) {
            QCOMPARE(e.temperatur[j], FormatNachkomma(grid[j], 3));
            if (grid[j] > 0.0)
                QCOMPARE(e.widerstand[j], WiderstandTextRegel(Pt100Widerstand(grid[j])));
        }
    }

    // Order 4 through five references at 100..104 °C is their interpolating polynomial; computed in
    // long double through Lagrange's form it gives the rows to the shown decimals.
    void fourthOrderNearOneTemperatureIsExact() {
        // The deviations push the references off the standard curve so that the fourth-order term
        // is not zero. The r values are read back from the 5-decimal texts, which makes the check
        // use the same rounded inputs the regression parses.
        const QVector<double> t{100, 101, 102, 103, 104};
        const QVector<double> abweichung{0.01, -0.02, 0.015, 0.0, -0.01};
        QVector<Lin41Referenz> refs;
        QVector<long double> r;
        for (int i = 0; i < 5; ++i) {
            refs << Ref(t[i], Pt100Widerstand(t[i]) + abweichung[i]);
            r << static_cast<long double>(ZahlAusEingabe(refs.last().widerstand, nullptr));
        }
        const Lin41Rechnung e = Lin41Regression4(refs, StandardGrid(), true);
        QVERIFY(e.ok);
        for (int j = 0; j < 50; ++j) {
            const long double x = ZahlAusEingabe(e.temperatur[j], nullptr);
            // The expected clamped range fits a margin of a tenth of the span: references from 100
            // to 104 span 4, giving 99.6 to 104.4, just as 0..100 gives -10 and 110 in
            // limitOption. The 1e-9 absorbs parsing error.
            QVERIFY(x >= 99.6L - 1e-9L && x <= 104.4L + 1e-9L);
            long double summe = 0;
            // Lagrange's form: each term is r[i] times the product over k≠i of
            // (x-t[k])/(t[i]-t[k]). With five distinct nodes the sum is the unique quartic through
            // all five points, which a fourth-order least-squares fit must reproduce.
            for (int i = 0; i < 5; ++i) {
                long double p = r[i];
                for (int k = 0; k < 5; ++k)
                    if (k != i)
                        p *= (x - t[k]) / static_cast<long double>(t[i] - t[k]);
                summe += p;
            }
            QCOMPARE(e.widerstand[j], WiderstandTextRegel(static_cast<double>(summe)));
        }
    }

    // The least-squares curve itself, exact to the shown digits: expectations computed apart, in
    // rational arithmetic on the decimal texts (rows 1, 18 and 50 of the standard grid), and the
    // first row where the curve falls, which the write would refuse.
    void regressionIsExact_data() {
        // ordnung is the regression order, erwartet holds rows 1, 18 and 50, and faellt is the
        // first row where the resistance falls, with 0 meaning no such row. The clustered rows
        // pack most references within 0.003 °C, which stresses the conditioning of the fit.
        QTest::addColumn<int>("ordnung");
        QTest::addColumn<QStringList>("temperaturen");
        QTest::addColumn<QStringList>("widerstaende");
        QTest::addColumn<QStringList>("erwartet");
        QTest::addColumn<int>("faellt");
        QTest::newRow("order 3 clustered") << 3 << QStringList{"0.000", "0.001", "0.002", "100.000"}
                                           << QStringList{"100.00000", "100.00040", "100.00080", "138.50550"}
                                           << QStringList{"31.95654", "101.99980", "-477.83411"} << 33;
        QTest::newRow("order 4 clustered")
            << 4 << QStringList{"0.000", "0.001", "0.002", "0.003", "850.000"}
            << QStringList{"100.00000", "100.00040", "100.00080", "100.00120", "390.48110"}
            << QStringList{"19.84821", "102.00000", "390.48110"} << 0;
        QTest::newRow("order 2 realistic") << 2 << QStringList{"0.000", "100.000", "200.000", "300.000"}
                                           << QStringList{"100.01300", "138.49800", "175.86900", "212.05800"}
                                           << QStringList{"19.56840", "101.96180", "390.65520"} << 0;
        QTest::newRow("order 3 realistic")
            << 3 << QStringList{"-100.000", "0.000", "100.000", "200.000", "400.000"}
            << QStringList{"60.26200", "100.00700", "138.51100", "175.85200", "247.09900"}
            << QStringList{"19.26615", "101.95630", "392.12740"} << 0;
        QTest::newRow("order 4 realistic")
            << 4 << QStringList{"-150.000", "-50.000", "0.000", "100.000", "300.000", "600.000"}
            << QStringList{"39.73100", "80.30800", "99.99600", "138.50900", "212.05600", "313.70300"}
            << QStringList{"18.82800", "101.97090", "387.13760"} << 0;
    }
    // The references are built straight from the texts, so the regression sees exactly the
    // decimals the expectations were computed from. The limit option is off, so rows 1, 18 and 50
    // stay at their grid temperatures.
    void regressionIsExact() {
        QFETCH(int, ordnung);
        QFETCH(QStringList, temperaturen);
        QFETCH(QStringList, widerstaende);
        QFETCH(QStringList, erwartet);
        QFETCH(int, faellt);
        QVector<Lin41Referenz> refs;
        for (int i = 0; i < temperaturen.size(); ++i)
            refs << Lin41Referenz{QStringLiteral("0.00000"), widerstaende[i], temperaturen[i]};
        // Adds 1 to the order to get the method number that Rechne expects.
        const Lin41Rechnung e = Rechne(ordnung + 1, refs, false);
        QVERIFY2(e.ok, qPrintable(e.meldung));
        QCOMPARE((QStringList{e.widerstand[0], e.widerstand[17], e.widerstand[49]}), erwartet);
        QCOMPARE(e.fallendeZeile, faellt);
    }

    // The temperature column of a regression with and without the limit option.
    void limitOption_data() {
        // Grid rows 1 to 15 lie below -10 and rows 24 to 50 above 110, so those rows are expected
        // to be clamped. For -190..840, a tenth of the span of 1030 would reach beyond -200 and
        // 850, so the grid stays as it is. The unsorted row shows that reference order does not
        // matter.
        QTest::addColumn<QVector<double>>("referenzen");
        QTest::addColumn<bool>("begrenzen");
        QTest::addColumn<QStringList>("temperaturen");
        const QVector<double> grid = StandardGrid();
        QStringList unveraendert;
        for (double g : grid)
            unveraendert << FormatNachkomma(g, 3);
        QStringList begrenzt = unveraendert;
        for (int j = 0; j < 15; ++j)
            begrenzt[j] = QStringLiteral("-10.000");
        for (int j = 23; j < 50; ++j)
            begrenzt[j] = QStringLiteral("110.000");
        QTest::newRow("0..100: -10 and 110") << QVector<double>{0, 50, 100} << true << begrenzt;
        QTest::newRow("0..100 unsorted") << QVector<double>{100, 0, 50} << true << begrenzt;
        QTest::newRow("-190..840: limits -200 and 850")
            << QVector<double>{-190, 300, 840} << true << unveraendert;
        QTest::newRow("0..100 without the option") << QVector<double>{0, 50, 100} << false << unveraendert;
    }
    void limitOption() {
        QFETCH(QVector<double>, referenzen);
        QFETCH(bool, begrenzen);
        QFETCH(QStringList, temperaturen);
        // All references lie on the standard curve, so only the temperature column depends on the
        // option.
        const Lin41Rechnung e = Lin41Regression2(AufPt100(referenzen), StandardGrid(), begrenzen);
        QVERIFY(e.ok);
        QCOMPARE(e.temperatur, temperaturen);
        // Each row carries the polynomial's resistance at its own temperature: repeated
        // temperatures repeat their resistance.
        for (int j = 1; j < 50; ++j)
            QCOMPARE(e.widerstand[j] == e.widerstand[j - 1], e.temperatur[j] == e.temperatur[j - 1]);
    }

    // Refusals: the message, its icon and row; never a result.
    void refusals_data() {
        // art follows Rechne. zeile is the 1-based row of the offending reference, or 0 when the
        // refusal concerns the whole set. Shortfalls in the number of references use the
        // Information icon, and computing errors use Ausruf. The one-point method refuses two
        // references with the same message it uses for none. Four references with only three
        // distinct temperatures are too few for order 3, which ends in division by zero.
        QTest::addColumn<int>("art");
        QTest::addColumn<QVector<Lin41Referenz>>("referenzen");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<MeldungSymbol>("symbol");
        QTest::addColumn<int>("zeile");
        const auto info = MeldungSymbol::Information;
        const auto warn = MeldungSymbol::Ausruf;
        QTest::newRow("1-point without reference")
            << 1 << QVector<Lin41Referenz>{} << "at least 1 reference value is necessary" << info << 0;
        QTest::newRow("1-point with two")
            << 1 << AufPt100({0, 10}) << "at least 1 reference value is necessary" << info << 0;
        QTest::newRow("2-point with one")
            << 2 << AufPt100({0}) << "at least 2 reference values are necessary" << info << 0;
        QTest::newRow("regression 2 with two")
            << 3 << AufPt100({0, 10}) << "at least 3 reference values are necessary" << info << 0;
        QTest::newRow("regression 4 with four")
            << 5 << AufPt100({0, 10, 20, 30}) << "at least 5 reference values are necessary" << info << 0;
        QTest::newRow("2-point, equal set temperatures")
            << 2 << QVector<Lin41Referenz>{Ref(50, 119.0), Ref(50, 120.0)} << "Error 11: Division by zero"
            << warn << 0;
        QTest::newRow("regression 3, three distinct of four")
            << 4 << AufPt100({0, 10, 10, 20}) << "Error 11: Division by zero" << warn << 0;
        QTest::newRow("regression 2, reference below the curve")
            << 3 << QVector<Lin41Referenz>{Ref(0, 100.0), Ref(5, "-99999999.00000"), Ref(10, 103.9)}
            << "Invalid number!" << warn << 2;
        QTest::newRow("1-point, no value")
            << 1 << QVector<Lin41Referenz>{Ref(0, "-999999.00000")} << "Invalid number!" << warn << 1;
        QTest::newRow("regression 2, a cell that is no number")
            << 3 << QVector<Lin41Referenz>{Ref(0, 100.0), Ref(5, "---"), Ref(10, 103.9)}
            << "Error 13: Type mismatch" << warn << 0;
        QTest::newRow("2-point beyond the range of numbers")
            << 2 << QVector<Lin41Referenz>{Ref(0, "-1e308"), Ref(100, "1e308")} << "Error 6: Overflow" << warn
            << 0;
    }
    void refusals() {
        QFETCH(int, art);
        QFETCH(QVector<Lin41Referenz>, referenzen);
        QFETCH(QString, meldung);
        QFETCH(MeldungSymbol, symbol);
        QFETCH(int, zeile);
        // Uses the default limit option. A refusal must leave both columns empty, never a partial
        // table.
        const Lin41Rechnung e = Rechne(art, referenzen);
        QVERIFY(!e.ok);
        QVERIFY(e.widerstand.isEmpty() && e.temperatur.isEmpty());
        QCOMPARE(e.meldung, meldung);
        QCOMPARE(e.symbol, symbol);
        QCOMPARE(e.referenzzeile, zeile);
    }

    // A cluster of references far from most of the grid still gives finite numbers everywhere.
    void everyResultIsFinite() {
        // Five references within 0.004 °C at 500, fitted to order 4 without limits, are
        // extrapolated out to -200 and 850. Every text must still parse and be finite.
        const Lin41Rechnung e =
            Lin41Regression4(AufPt100({500, 500.001, 500.002, 500.003, 500.004}), StandardGrid(), false);
        QVERIFY(e.ok);
        for (const QString& text : e.widerstand) {
            bool ok = false;
            QVERIFY(std::isfinite(text.toDouble(&ok)) && ok);
        }
    }
};

// The test needs no GUI objects. The moc include is required because the Q_OBJECT class is defined
// in this source file.
QTEST_GUILESS_MAIN(ReferenceMathTest)
#include "tst_referencemath.moc"
