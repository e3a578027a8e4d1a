// The pressure parameter list without widgets: constants, unit and cross-section conversions,
// display rules and the input check.
#include "TestBench.h"

#include "base/Texts.h"
#include "pressure/model/DruckParameter.h"

#include <QTest>

namespace {

// The boxes of a valid configuration (the demo pressure meter's).
KDX82Eingaben Gueltig() {
    // A configuration KDX82_Pruefen accepts with result 0; the check rows change one box of it at
    // a time.
    KDX82Eingaben e;
    e.backlight = 1;
    e.text[0] = QStringLiteral("30");
    e.tAvg = false;
    e.text[2] = QStringLiteral("deactivated");
    e.text[6] = QStringLiteral("1.50");
    e.text[9] = QStringLiteral("10");
    e.text[12] = QStringLiteral("150.5");
    e.text[13] = QStringLiteral("1.0000");
    e.text[14] = QStringLiteral("20.0");
    e.text[15] = QStringLiteral("1013.2");
    e.text[17] = QStringLiteral("0.0");
    // Every box first gets -1, no choice; only the boxes set below have one.
    e.listenIndex.fill(-1);
    e.listenIndex[1] = 1;
    e.listenIndex[3] = 0;
    e.listenIndex[4] = 0;
    e.listenIndex[5] = 2;
    e.listenIndex[7] = 0;
    e.listenIndex[8] = 1;
    e.listenIndex[10] = 0;
    e.listenIndex[11] = 2;
    e.listenIndex[16] = 1;
    return e;
}

// Filled into every entry before a check; it lies above every maximum in the limit table (the
// largest is 32000), so an entry still holding it was never taken.
constexpr qint32 Unberuehrt = 777777;

} // namespace

class DruckParameterTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test, so every test starts at the same text offset whatever
    // an earlier one set.
    void init() { LanguageOffset = 2000; }

    // Kinds, codes and limits are in the table before any read.
    void constantsFromTheStart() {
        // A default-built table already holds every kind, code, write code and limit, with all
        // values 0.
        const KDX82Tabelle t;
        struct Zeile {
            int art, code, schreib, min, max;
        };
        // Entry 3 is the only one of kind 0 and the only one with a write code (194); its maximum
        // 71 is the largest unit code in unitIndex.
        const Zeile erwartet[KDX82_Anzahl] = {
            {1, 9, 0, 4, 121},         {1, 8, 0, 0, 3},         {1, 7, 0, 0, 120},
            {0, 202, 194, 0, 71},      {1, 10, 0, 0, 1},        {1, 11, 0, 0, 4},
            {1, 12, 0, -19999, 19999}, {1, 14, 0, 0, 3},        {1, 15, 0, 0, 2},
            {1, 16, 0, 1, 60},         {1, 22, 0, 0, 3},        {1, 28, 0, 0, 4},
            {1, 27, 0, 100, 32000},    {1, 21, 0, 1000, 19999}, {1, 20, 0, -1000, 10000},
            {1, 19, 0, 1000, 19999},   {1, 23, 0, 0, 2},        {1, 24, 0, 0, 1000}};
        for (int n = 0; n < KDX82_Anzahl; ++n) {
            QCOMPARE(int(t.KDX82_KonfigArt[n]), erwartet[n].art);
            QCOMPARE(int(t.KDX82_KonfigCode[n]), erwartet[n].code);
            QCOMPARE(int(t.KDX82_KonfigSchreibCode[n]), erwartet[n].schreib);
            QCOMPARE(t.KDX82_KonfigMin[n], erwartet[n].min);
            QCOMPARE(t.KDX82_KonfigMax[n], erwartet[n].max);
            QCOMPARE(t.KDX82_KonfigWert[n], 0);
        }
        // The choice lists in list order.
        QCOMPARE(KDX82_Parameter()[1].Auswahltexte(),
                 (QStringList{TextFor(605), TextFor(606), TextFor(607)}));
        QCOMPARE(KDX82_Parameter()[11].Auswahltexte(),
                 (QStringList{TextFor(631), TextFor(630), TextFor(629), TextFor(632), TextFor(633)}));
        QCOMPARE(KDX82_Parameter()[5].Auswahltexte(),
                 (QStringList{"0000", "000.0", "00.00", "0.000", ".0000"}));
        // Eleven choices, one per index of unitIndex; index 10 is unit code 0, listed as "user".
        QCOMPARE(KDX82_Parameter()[3].Auswahltexte().size(), 11);
        QCOMPARE(KDX82_Parameter()[3].Auswahltexte().last(), QStringLiteral("user"));
        QCOMPARE(KDX82_Parameter()[5].label.Text(), TextFor(920) + QStringLiteral(" (dp user)"));
        QVERIFY(!KDX82_Parameter()[6].Auswahl());
    }

    void unitIndex_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("einheit");
        const int codes[] = {21, 20, 22, 24, 25, 27, 28, 71, 18, 19, 0};
        for (int i = 0; i < 11; ++i)
            QTest::addRow("index %d", i) << i << codes[i];
    }
    void unitIndex() {
        QFETCH(int, index);
        QFETCH(int, einheit);
        QCOMPARE(KDX82_IndexZuEinheit(index), einheit);
        QCOMPARE(KDX82_EinheitZuIndex(einheit), index);
    }
    void unitIndexOutside() {
        // Unknown unit codes and out-of-range indexes all give 0, so a 0 alone can't be told from
        // index 0 or from the user unit code 0.
        QCOMPARE(KDX82_EinheitZuIndex(1), 0);
        QCOMPARE(KDX82_EinheitZuIndex(-5), 0);
        QCOMPARE(KDX82_IndexZuEinheit(11), 0);
        QCOMPARE(KDX82_IndexZuEinheit(-1), 0);
    }

    // Below 2000 the code is the shown value times ten (150.5 gives 1505); from 2000 up it is
    // 20000 plus the whole amount above 2000 (2500 gives 20500, 14000 gives 32000), and the text
    // turns codes back the same two ways.
    void crossSection_data() {
        QTest::addColumn<double>("angezeigt");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("150.5") << 150.5 << 1505 << "150.5";
        QTest::newRow("10 smallest") << 10.0 << 100 << "10.0";
        QTest::newRow("1999.9") << 1999.9 << 19999 << "1999.9";
        // 1999.95 times ten is 19999.5, which rounds to the even 20000 and so crosses into the
        // coarse step, shown as "2000".
        QTest::newRow("1999.95 to 2000") << 1999.95 << 20000 << "2000";
        QTest::newRow("2500") << 2500.0 << 20500 << "2500";
        QTest::newRow("2500.4") << 2500.4 << 20500 << "2500";
        QTest::newRow("2000.5 half to even") << 2000.5 << 20000 << "2000";
        QTest::newRow("14000 largest") << 14000.0 << 32000 << "14000";
        // Negative values stay on the fine step: -3 gives -30.
        QTest::newRow("-3") << -3.0 << -30 << "-3.0";
    }
    void crossSection() {
        QFETCH(double, angezeigt);
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(C_A01_AnzeigeToInt(angezeigt), code);
        QCOMPARE(QuerschnittText(code), text);
    }

    void roundingHalvesToEven() {
        // Ties go to the even neighbour on both sides of zero; values beyond qint32 saturate at
        // its ends instead of wrapping.
        QCOMPARE(RundenGerade(10132.5), 10132);
        QCOMPARE(RundenGerade(10133.5), 10134);
        QCOMPARE(RundenGerade(-2.5), -2);
        QCOMPARE(RundenGerade(1e12), std::numeric_limits<qint32>::max());
        QCOMPARE(RundenGerade(-1e12), std::numeric_limits<qint32>::min());
    }

    void displayRules_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("wert");
        QTest::addColumn<int>("dezimalen");
        QTest::addColumn<QString>("text");
        // Both ends of the LitE range, 4 and 121, show as "10", while 30 shows as itself.
        QTest::newRow("LitE off") << 0 << 4 << 0 << "10";
        QTest::newRow("LitE on") << 0 << 121 << 0 << "10";
        QTest::newRow("LitE auto") << 0 << 30 << 0 << "30";
        QTest::newRow("t.AVG off") << 2 << 0 << 0 << "deactivated";
        QTest::newRow("t.AVG 15") << 2 << 15 << 0 << "15";
        // For FACt and Strt the third argument is the number of decimals: 150 with 2 gives "1.50",
        // 1234 with 4 gives "0.1234".
        QTest::newRow("FACt 00.00") << 6 << 150 << 2 << "1.50";
        QTest::newRow("FACt negative") << 6 << -5 << 0 << "-5";
        QTest::newRow("FACt .0000") << 6 << 1234 << 4 << "0.1234";
        QTest::newRow("t.int") << 9 << 10 << 0 << "10";
        QTest::newRow("A fine") << 12 << 1505 << 0 << "150.5";
        QTest::newRow("A coarse") << 12 << 20500 << 0 << "2500";
        // COEF is the value over 10000 with four decimals; t and P.AbS are over ten with one.
        QTest::newRow("COEF") << 13 << 8500 << 0 << "0.8500";
        QTest::newRow("t") << 14 << -1000 << 0 << "-100.0";
        QTest::newRow("P.AbS") << 15 << 10132 << 0 << "1013.2";
        QTest::newRow("Strt 000.0") << 17 << 55 << 1 << "5.5";
    }
    void displayRules() {
        QFETCH(int, n);
        QFETCH(int, wert);
        QFETCH(int, dezimalen);
        QFETCH(QString, text);
        QCOMPARE(KDX82_WertText(n, wert, dezimalen), text);
    }

    void listIndexes() {
        // Gives the list position of a stored value, or empty when the value has no entry: value 3
        // of parameter 1 sits at position 2, value 2 has none.
        QCOMPARE(KDX82_ListenIndex(1, 3).value_or(-1), 2);
        QVERIFY(!KDX82_ListenIndex(1, 2));
        QCOMPARE(KDX82_ListenIndex(3, 71).value_or(-1), 7);
        QCOMPARE(KDX82_ListenIndex(3, 99).value_or(-1), 0); // unknown units show the first
        QVERIFY(!KDX82_ListenIndex(7, 5));
        QCOMPARE(KDX82_ListenIndex(11, 4).value_or(-1), 4);
        QVERIFY(!KDX82_ListenIndex(16, 3));
        QVERIFY(!KDX82_ListenIndex(4, -1));
    }

    // One box changed from a valid configuration; the check's result, the value it took for that
    // box and, for the cross-section, the rewritten box.
    void check_data() {
        QTest::addColumn<int>("backlight");
        QTest::addColumn<bool>("tavg");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("liste"); // list index of box n, or of the decimals box for 6 and 17
        // 0 when the check passes; in every failing row here the result is the failing box's index
        // plus 2, e.g. 8 for box 6 and 7 for the decimals box 5.
        QTest::addColumn<int>("ergebnis");
        // The value taken into the table for box n, or Unberuehrt when the check stopped while
        // converting it.
        QTest::addColumn<int>("wert");
        QTest::addColumn<QString>("box12");

        // -9 in the list column keeps the list index Gueltig set.
        QTest::newRow("LitE auto 30") << 1 << false << 0 << "30" << -9 << 0 << 30 << "";
        QTest::newRow("LitE auto 4") << 1 << false << 0 << "4" << -9 << 0 << 4 << "";
        QTest::newRow("LitE auto 122") << 1 << false << 0 << "122" << -9 << 2 << 122 << "";
        // The text is rounded: 29.5 gives 30, inside 4..121.
        QTest::newRow("LitE auto 29.5") << 1 << false << 0 << "29.5" << -9 << 0 << 30 << "";
        QTest::newRow("LitE auto text") << 1 << false << 0 << "x" << -9 << 2 << Unberuehrt << "";
        // With the backlight off or permanent, the text is ignored and the range end 4 or 121 is
        // taken.
        QTest::newRow("LitE off") << 0 << false << 0 << "x" << -9 << 0 << 4 << "";
        QTest::newRow("LitE permanent") << 2 << false << 0 << "x" << -9 << 0 << 121 << "";
        QTest::newRow("rAtE peak") << 1 << false << 1 << "" << 2 << 0 << 3 << "";
        // No choice takes -1, which lies below entry 1's range 0..3.
        QTest::newRow("rAtE none") << 1 << false << 1 << "" << -1 << 3 << -1 << "";
        QTest::newRow("t.AVG ticked 0") << 1 << true << 2 << "0" << -9 << 0 << 0 << "";
        // 121 converts and is stored but fails entry 2's range 0..120, so the value is taken and
        // the result is 4.
        QTest::newRow("t.AVG ticked 121") << 1 << true << 2 << "121" << -9 << 4 << 121 << "";
        QTest::newRow("t.AVG ticked 100000") << 1 << true << 2 << "100000" << -9 << 4 << Unberuehrt << "";
        QTest::newRow("t.AVG off") << 1 << false << 2 << "deactivated" << -9 << 0 << 0 << "";
        QTest::newRow("Unit user") << 1 << false << 3 << "" << 10 << 0 << 0 << "";
        QTest::newRow("Unit 71") << 1 << false << 3 << "" << 7 << 0 << 71 << "";
        // The decimals choice scales the text: index 2 means two decimals, so 12.34 gives 1234;
        // index 1 turns -1.5 into -15.
        QTest::newRow("FACt 12.34") << 1 << false << 6 << "12.34" << 2 << 0 << 1234 << "";
        QTest::newRow("FACt 200.00") << 1 << false << 6 << "200.00" << 2 << 8 << 20000 << "";
        QTest::newRow("FACt -1.5") << 1 << false << 6 << "-1.5" << 1 << 0 << -15 << "";
        // Ten with four decimals would be 100000; the conversion fails and the entry stays
        // untouched.
        QTest::newRow("FACt 1000 .0000") << 1 << false << 6 << "10" << 4 << 8 << Unberuehrt << "";
        // No decimals chosen: the factor is 0, and the empty choice fails the range check.
        QTest::newRow("FACt no decimals") << 1 << false << 6 << "5" << -1 << 7 << 0 << "";
        QTest::newRow("t.int empty") << 1 << false << 9 << "" << -9 << 11 << Unberuehrt << "";
        QTest::newRow("t.int 0") << 1 << false << 9 << "0" << -9 << 11 << 0 << "";
        // The check also rewrites the cross-section box with the text of the code it took: 1999.95
        // becomes "2000", 5 becomes "5.0".
        QTest::newRow("A 150.5") << 1 << false << 12 << "150.5" << -9 << 0 << 1505 << "150.5";
        QTest::newRow("A 2500") << 1 << false << 12 << "2500" << -9 << 0 << 20500 << "2500";
        QTest::newRow("A 2500.4") << 1 << false << 12 << "2500.4" << -9 << 0 << 20500 << "2500";
        QTest::newRow("A 1999.95") << 1 << false << 12 << "1999.95" << -9 << 0 << 20000 << "2000";
        QTest::newRow("A 5") << 1 << false << 12 << "5" << -9 << 14 << 50 << "5.0";
        QTest::newRow("A -250000") << 1 << false << 12 << "-250000" << -9 << 14 << Unberuehrt << "";
        QTest::newRow("COEF 0.85") << 1 << false << 13 << "0.85" << -9 << 0 << 8500 << "";
        QTest::newRow("COEF 2.5") << 1 << false << 13 << "2.5" << -9 << 15 << 25000 << "";
        QTest::newRow("COEF 20") << 1 << false << 13 << "20" << -9 << 15 << Unberuehrt << "";
        // t is taken in tenths: -100.04 gives -1000.4, rounding to the minimum -1000; -100.06
        // gives -1001, below it.
        QTest::newRow("t -100.04") << 1 << false << 14 << "-100.04" << -9 << 0 << -1000 << "";
        QTest::newRow("t -100.06") << 1 << false << 14 << "-100.06" << -9 << 16 << -1001 << "";
        // 10132.5 rounds half to even, to 10132.
        QTest::newRow("P.AbS 1013.25") << 1 << false << 15 << "1013.25" << -9 << 0 << 10132 << "";
        QTest::newRow("Strt 5.5 000.0") << 1 << false << 17 << "5.5" << 1 << 0 << 55 << "";
        QTest::newRow("Strt 100.1 000.0") << 1 << false << 17 << "100.1" << 1 << 19 << 1001 << "";
    }
    void check() {
        QFETCH(int, backlight);
        QFETCH(bool, tavg);
        QFETCH(int, n);
        QFETCH(QString, text);
        QFETCH(int, liste);
        QFETCH(int, ergebnis);
        QFETCH(int, wert);
        QFETCH(QString, box12);

        KDX82Eingaben e = Gueltig();
        e.backlight = backlight;
        e.tAvg = tavg;
        e.text[n] = text;
        // For FACt (6) and Strt (17) the list column sets their decimals box, 5 and 16.
        const int listenBox = n == 6 ? 5 : n == 17 ? 16 : n;
        if (liste != -9)
            e.listenIndex[listenBox] = liste;
        KDX82Tabelle t;
        // Every entry starts as Unberuehrt, so the loops below can tell which entries the check
        // wrote.
        t.KDX82_KonfigWert.fill(Unberuehrt);
        const KDX82Pruefung p = KDX82_Pruefen(e, t);
        QCOMPARE(int(p.Ergebnis()), ergebnis);
        QCOMPARE(t.KDX82_KonfigWert[n], wert);
        if (n == 12)
            QCOMPARE(p.box12.value_or(QString()), box12);
        // Entries after a failure found while converting are not touched; a range failure comes
        // after every entry was taken.
        if (ergebnis != 0 && wert == Unberuehrt)
            for (int k = n + 1; k < KDX82_Anzahl; ++k)
                QCOMPARE(t.KDX82_KonfigWert[k], Unberuehrt);
        if (ergebnis == 0 || wert != Unberuehrt)
            for (int k = 0; k < KDX82_Anzahl; ++k)
                QVERIFY(t.KDX82_KonfigWert[k] != Unberuehrt);
    }

    void checkInGermanLocale() {
        // The German locale makes the comma the decimal sign both for reading the boxes and for
        // the texts written back.
        LocaleGuard deutsch(QLocale(QLocale::German, QLocale::Germany));
        KDX82Eingaben e = Gueltig();
        e.text[6] = QStringLiteral("12,34");
        e.text[12] = QStringLiteral("1999,95");
        e.text[13] = QStringLiteral("0,85");
        e.text[14] = QStringLiteral("20,0");
        e.text[15] = QStringLiteral("1013,25");
        e.text[17] = QStringLiteral("0,0");
        KDX82Tabelle t;
        const KDX82Pruefung p = KDX82_Pruefen(e, t);
        QCOMPARE(int(p.Ergebnis()), 0);
        QCOMPARE(t.KDX82_KonfigWert[6], 1234);
        // 1999,95 still crosses into the coarse step: 20000, shown as "2000" with no comma.
        QCOMPARE(t.KDX82_KonfigWert[12], 20000);
        QCOMPARE(t.KDX82_KonfigWert[13], 8500);
        QCOMPARE(t.KDX82_KonfigWert[15], 10132);
        QCOMPARE(p.box12.value_or(QString()), QStringLiteral("2000"));
        QCOMPARE(KDX82_WertText(15, 10132), QStringLiteral("1013,2"));
        QCOMPARE(QuerschnittText(1505), QStringLiteral("150,5"));
    }
};

// Runs without a widget application.
QTEST_GUILESS_MAIN(DruckParameterTest)
#include "tst_druckparameter.moc"
