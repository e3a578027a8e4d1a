// The encodings of the moisture curves, the input rules of a write and the copy of reference
// pairs into a curve, without widgets.
#include "TestBench.h"

#include "base/Texts.h"
#include "curves/moisture/model/MoistureCurves.h"

#include <QTest>

using Worte = std::array<qint32, 3>;
// Registers the three-word array so the data-driven rows can carry name encodings.
Q_DECLARE_METATYPE(Worte)

namespace {

// Four curves that pass every rule; the tests break one thing at a time.
QVector<Lin465Eingabe> Gute(int anzahl = 4) {
    Lin465Eingabe e;
    e.name = QStringLiteral("USr.1");
    e.wet = QStringLiteral("20.00");
    e.dry = QStringLiteral("8.00");
    e.tk = QStringLiteral("0");
    // References rise by 1.00 and moisture values by 2.00 from 0.00, so the order rule holds for
    // every point.
    for (int j = 0; j < Lin465::Punkte; ++j) {
        e.ref[j] = QString::number(j, 'f', 2);
        e.feuchte[j] = QString::number(2 * j, 'f', 2);
    }
    return QVector<Lin465Eingabe>(anzahl, e);
}

} // namespace

class MoistureCurvesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { LanguageOffset = 2000; }

    void nameWords_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Worte>("worte");
        QTest::addColumn<QString>("gelesen");
        // The first character of each pair sits in the low byte, as the AB row shows with 0x4241.
        QTest::newRow("USr.1") << "USr.1" << Worte{0x5355, 0x2E72, 0x2031} << "USr.1";
        QTest::newRow("two characters") << "AB" << Worte{0x4241, 0x2020, 0x2020} << "AB";
        QTest::newRow("one character") << "A" << Worte{0x0041, 0x2020, 0x2020} << "A";
        QTest::newRow("empty") << "" << Worte{0, 0x2020, 0x2020} << "";
        // Only six characters fit in three words, so reading gives back the first six.
        QTest::newRow("eight characters: six sent")
            << "ABCDEFGH" << Worte{0x4241, 0x4443, 0x4645} << "ABCDEF";
        // Characters go through a single-byte code page, so ö and € each take one byte of the
        // words.
        QTest::newRow("code page") << QString::fromUtf8("Fö €") << Worte{0xF646, 0x8020, 0x2020}
                                   << QString::fromUtf8("Fö €");
    }
    void nameWords() {
        QFETCH(QString, name);
        QFETCH(Worte, worte);
        QFETCH(QString, gelesen);
        QCOMPARE(Lin465::NameZuWorten(name), worte);
        QCOMPARE(Lin465::NameAusWorten(worte), gelesen);
    }

    // Zero bytes anywhere are skipped; blanks only at the end go.
    void nameReadSkipsZeroBytes() {
        QCOMPARE(Lin465::NameAusWorten({0x0041, 0x4200, 0x2043}), QStringLiteral("ABC"));
        QCOMPARE(Lin465::NameAusWorten({0x2041, 0x2042, 0x2020}), QStringLiteral("A B"));
    }

    void hundredths_data() {
        QTest::addColumn<double>("wert");
        QTest::addColumn<qint64>("wort");
        // Values become signed hundredths rounded half to even: -0.49 gives -49, 0.125 gives 12
        // and 0.375 gives 38. The range ends at 32767 and -32768.
        QTest::newRow("-0.49") << -0.49 << qint64(-49);
        QTest::newRow("0.125: half to even") << 0.125 << qint64(12);
        QTest::newRow("0.375: half to even") << 0.375 << qint64(38);
        QTest::newRow("327.67") << 327.67 << qint64(32767);
        QTest::newRow("-327.68") << -327.68 << qint64(-32768);
        QTest::newRow("33.4") << 33.4 << qint64(3340);
    }
    void hundredths() {
        QFETCH(double, wert);
        QFETCH(qint64, wort);
        QCOMPARE(Lin465::Hundertstel(wert), wort);
    }

    void signedWords() {
        // A word is read as signed 16 bits: 0xFFCF is -49, that is -0.49, and 65436 is -100, that
        // is -1.0. A value passed in already negative gives the same result.
        QCOMPARE(Lin465::WortZuWert(0xFFCF), -0.49);
        QCOMPARE(Lin465::WortZuWert(65436), -1.0);
        QCOMPARE(Lin465::WortZuWert(-49), -0.49);
        QCOMPARE(Lin465::WortZuWert(3340), 33.4);
    }

    // One curve breaking one rule: the message and the control that gets the focus.
    void rules_data() {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("meldung");
        // The b. and h. prefixes are refused with 770, but B. passes, so the prefix check tells
        // case apart.
        QTest::newRow("b. in front") << "name"
                                     << "b.xy" << 770;
        QTest::newRow("h. in front") << "name"
                                     << "h.1" << 770;
        QTest::newRow("B. is a name") << "name"
                                      << "B.xy" << 0;
        // For wet and dry, 100 is accepted, while 100.01, -0.01 and an empty box are refused.
        QTest::newRow("wet 100") << "wet"
                                 << "100" << 0;
        QTest::newRow("wet 100.01") << "wet"
                                    << "100.01" << 714;
        QTest::newRow("dry -0.01") << "dry"
                                   << "-0.01" << 714;
        QTest::newRow("dry empty") << "dry"
                                   << "" << 714;
        // The coefficient accepts -500 to 500. With wood compensation set it is not checked at
        // all, so even abc passes.
        QTest::newRow("coefficient 500") << "tk"
                                         << "500" << 0;
        QTest::newRow("coefficient -500") << "tk"
                                          << "-500" << 0;
        QTest::newRow("coefficient 501") << "tk"
                                         << "501" << 714;
        QTest::newRow("coefficient -501") << "tk"
                                          << "-501" << 714;
        QTest::newRow("coefficient abc") << "tk"
                                         << "abc" << 714;
        QTest::newRow("coefficient abc with wood") << "tk+holz"
                                                   << "abc" << 0;
        // A table cell must be a number within the hundredths range of a signed word, -327.68 to
        // 327.67.
        QTest::newRow("cell ---") << "zelle"
                                  << "---" << 714;
        QTest::newRow("cell empty") << "zelle"
                                    << "" << 714;
        QTest::newRow("cell 327.68") << "zelle"
                                     << "327.68" << 714;
        QTest::newRow("cell 327.67") << "zelle"
                                     << "327.67" << 0;
        QTest::newRow("cell -327.68") << "zelle"
                                      << "-327.68" << 0;
        QTest::newRow("cell -327.69") << "zelle"
                                      << "-327.69" << 714;
        // The first column may not fall: 2.00 followed by 1.00 is refused, while equal neighbours
        // pass.
        QTest::newRow("first column 2.00, 1.00") << "reihe"
                                                 << "2.00,1.00" << 738;
        QTest::newRow("first column 1.00, 1.00, 2.00") << "reihe"
                                                       << "1.00,1.00,2.00" << 0;
    }
    void rules() {
        QFETCH(QString, feld);
        QFETCH(QString, text);
        QFETCH(int, meldung);
        // Two good curves, and only the second (index 1) is broken, so every violation must name
        // curve 1.
        QVector<Lin465Eingabe> k = Gute(2);
        Lin465Eingabe& e = k[1];
        if (feld == QLatin1String("name"))
            e.name = text;
        else if (feld == QLatin1String("wet"))
            e.wet = text;
        else if (feld == QLatin1String("dry"))
            e.dry = text;
        else if (feld.startsWith(QLatin1String("tk"))) {
            e.tk = text;
            e.holz = feld.endsWith(QLatin1String("holz"));
        } else if (feld == QLatin1String("zelle")) {
            // Index 19 is point 20, and feuchte is column 2, which the checks below expect.
            e.feuchte[19] = text;
        } else {
            // The first column from point 1, the rest rising from there.
            const QStringList werte = text.split(u',');
            // Points after the given ones continue at 2.00 + j, so "2.00,1.00" becomes 2, 1, 4, 5
            // and so on, and only point 2 falls.
            for (int j = 0; j < Lin465::Punkte; ++j)
                e.ref[j] = j < werte.size() ? werte[j] : QString::number(2.0 + j, 'f', 2);
        }
        const QVector<Lin465Verstoss> v = Lin465Pruefen(k);
        // Lin465Meldung reduces the violations to one message number, which is 0 when there are
        // none.
        QCOMPARE(Lin465Meldung(v), meldung);
        for (const Lin465Verstoss& x : v)
            QCOMPARE(x.kurve, 1);
        if (feld == QLatin1String("zelle") && meldung) {
            QCOMPARE(v.size(), 1);
            QCOMPARE(v[0].punkt, 20);
            QCOMPARE(v[0].spalte, 2);
        }
        if (feld == QLatin1String("reihe") && meldung) {
            QCOMPARE(v.size(), 1);
            QCOMPARE(v[0].punkt, 2);
        }
    }

    // Several broken rules give one message, the highest of 770, 714 for cells, 738, 714 for
    // boxes; the order is tested only when every cell of every curve is a number.
    void ruleOrder_data() {
        QTest::addColumn<QStringList>("brueche"); // "<curve>:<what>"
        QTest::addColumn<int>("meldung");
        QTest::addColumn<int>("letzteKurve");
        QTest::newRow("box then name") << QStringList{"0:wet", "2:name"} << 770 << 2;
        QTest::newRow("name then box") << QStringList{"0:name", "3:wet"} << 770 << 3;
        QTest::newRow("order and box") << QStringList{"0:wet", "1:reihe"} << 738 << 1;
        QTest::newRow("cell hides the order") << QStringList{"0:reihe", "3:zelle"} << 714 << 3;
        QTest::newRow("cell above order and box") << QStringList{"1:zelle", "2:wet"} << 714 << 2;
    }
    void ruleOrder() {
        QFETCH(QStringList, brueche);
        QFETCH(int, meldung);
        QFETCH(int, letzteKurve);
        QVector<Lin465Eingabe> k = Gute();
        for (const QString& b : brueche) {
            Lin465Eingabe& e = k[b.section(u':', 0, 0).toInt()];
            const QString was = b.section(u':', 1);
            // "---" is not a number, which makes it a cell violation. "-5" at point 8 falls below
            // the 6.00 at point 7, which makes it an order violation.
            if (was == QLatin1String("wet"))
                e.wet = QStringLiteral("101");
            else if (was == QLatin1String("name"))
                e.name = QStringLiteral("h.x");
            else if (was == QLatin1String("zelle"))
                e.ref[4] = QStringLiteral("---");
            else
                e.ref[7] = QStringLiteral("-5");
        }
        const QVector<Lin465Verstoss> v = Lin465Pruefen(k);
        QCOMPARE(Lin465Meldung(v), meldung);
        // The last violation names the last offending curve, and that is the curve the page shows.
        QCOMPARE(v.last().kurve, letzteKurve);
        const bool reihe = std::any_of(v.begin(), v.end(),
                                       [](const auto& x) { return x.regel == Lin465Verstoss::Reihenfolge; });
        // An order violation appears exactly when the message is 738. A non-number cell in any
        // curve therefore suppresses the order check for every curve.
        QCOMPARE(reihe, meldung == 738);
    }

    // Numbers as the user types them: a German page reads "12,19"; a point there is refused, since
    // "1.500" may mean 1500 as well as 1.5.
    void germanNumbers() {
        LocaleGuard de(QLocale(QLocale::German, QLocale::Germany));
        QVector<Lin465Eingabe> k = Gute(1);
        // Under the German locale the dotted values from Gute are refused.
        QCOMPARE(Lin465Meldung(Lin465Pruefen(k)), 714);
        for (QString* feld : {&k[0].wet, &k[0].dry})
            feld->replace(QLatin1Char('.'), QLatin1Char(','));
        for (int j = 0; j < Lin465::Punkte; ++j) {
            k[0].ref[j].replace(QLatin1Char('.'), QLatin1Char(','));
            k[0].feuchte[j].replace(QLatin1Char('.'), QLatin1Char(','));
        }
        k[0].wet = QStringLiteral("12,5");
        // The upper cell limit also holds when it is written with a comma.
        k[0].ref[19] = QStringLiteral("327,67");
        QCOMPARE(Lin465Meldung(Lin465Pruefen(k)), 0);
        QCOMPARE(Lin465::Zahltext(-0.49), QStringLiteral("-0,49"));
        // Fehlwert is shown as "---".
        QCOMPARE(Lin465::Zahltext(Lin465::Fehlwert), QStringLiteral("---"));
    }

    void sortedPairs() {
        QVector<Lin465Paar> p{
            {"5.00", "12.00"}, {"3.00", "9.00"}, {"4.00", "10.00"}, {"-1.00", "1.00"}, {"4.00", "11.00"}};
        // The pairs are sorted by reference, ascending, and the two pairs at 4.00 end with 10.00
        // before 11.00.
        Lin465PaareSortieren(p);
        QCOMPARE(p, (QVector<Lin465Paar>{{"-1.00", "1.00"},
                                         {"3.00", "9.00"},
                                         {"4.00", "10.00"},
                                         {"4.00", "11.00"},
                                         {"5.00", "12.00"}}));
    }

    void interpolationRows_data() {
        QTest::addColumn<int>("paare");
        QTest::addColumn<bool>("gekuerzt");
        QTest::newRow("3 pairs") << 3 << false;
        QTest::newRow("20 pairs") << 20 << false;
        QTest::newRow("25 pairs") << 25 << true;
    }
    void interpolationRows() {
        QFETCH(int, paare);
        QFETCH(bool, gekuerzt);
        QVector<Lin465Paar> p;
        for (int r = 0; r < paare; ++r)
            p.append({QString::number(r), QString::number(10 * r)});
        // k starts opposite to the expected value, so the check proves the function sets the flag
        // in both directions.
        bool k = !gekuerzt;
        const QVector<Lin465Paar> zeilen = Lin465Interpolation(p, &k);
        QCOMPARE(k, gekuerzt);
        // The result always has 20 rows. Fewer pairs repeat the last one to fill the rows; more
        // pairs are cut at 20 and set the flag.
        QCOMPARE(zeilen.size(), 20);
        const int n = qMin(paare, 20);
        for (int r = 0; r < 20; ++r)
            QCOMPARE(zeilen[r], p[qMin(r, n - 1)]);
    }
};

QTEST_GUILESS_MAIN(MoistureCurvesTest)
#include "tst_moisturecurves.moc"
