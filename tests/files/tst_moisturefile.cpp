// The moisture curve file without widgets: byte-exact round trips against hand-written files,
// values read with their own digits, damaged files.
#include "BadCurveFiles.h"
#include "TestBench.h"

#include "base/Product.h"
#include "base/RuntimeErrors.h"
#include "base/Texts.h"
#include "files/model/Feuchtekurvendatei.h"

#include <QFile>
#include <QTest>

namespace {
QByteArray Fixture(const QString& name) {
    return LeseFixture(KDX_FILES_FIXTURES, name);
}

const QLocale Englisch(QLocale::English, QLocale::UnitedStates);
const QLocale Deutsch(QLocale::German, QLocale::Germany);

using Punkt = FeuchtekurveTexte::Punkt;
using Paar = FeuchtekurveTexte::Paar;

// The tables of the fixtures as the page shows them in a locale; one cell holds "0.5", which the
// file carries as 0.50.
FeuchtekurveTexte FixtureTabelle(QLocale l, bool mitPaaren) {
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    auto z = [&](double v) { return l.toString(v, 'f', 2); };
    FeuchtekurveTexte t;
    t.kurve = mitPaaren ? 3 : 2;
    t.punkte = {{"1", z(-0.49), z(-0.49)},
                {"2", z(-1), l.toString(0.5)},
                {"3", z(0.5), z(33.4)},
                {"4", z(12.19), z(-0.05)}};
    for (int j = 5; j <= 20; ++j)
        t.punkte.append({QString::number(j), z(j * 3.5 - 2), z(j * 1.25 + 0.01)});
    if (mitPaaren)
        t.paare = {{z(3), z(9)}, {z(4), z(10)}, {z(5), z(12.19)}};
    return t;
}

QByteArray Geschrieben(const FeuchtekurveTexte& t) {
    const auto ergebnis = FeuchtedateiSchreiben(t);
    if (!std::holds_alternative<QByteArray>(ergebnis))
        return QByteArray("error ") + QByteArray::number(std::get<int>(ergebnis));
    return std::get<QByteArray>(ergebnis);
}

FeuchtedateiInhalt Gelesen(const QByteArray& datei) {
    const auto gelesen = FeuchtedateiLesen(datei);
    if (const Lesefehler* f = std::get_if<Lesefehler>(&gelesen))
        qFatal("refused: %d", f->nummer);
    return std::get<FeuchtedateiInhalt>(gelesen);
}

FeuchtekurveTexte AlsTabelle(const FeuchtedateiInhalt& inhalt, int kurve) {
    FeuchtekurveTexte t;
    t.kurve = kurve;
    t.punkte = inhalt.punkte;
    t.paare = inhalt.paare.value_or(QVector<Paar>{});
    return t;
}

QByteArray AbZeile4(const QByteArray& datei) {
    qsizetype pos = 0;
    for (int k = 0; k < 3; ++k)
        pos = datei.indexOf("\r\n", pos) + 2;
    return datei.mid(pos);
}

} // namespace

bool operator==(const Punkt& a, const Punkt& b) {
    return a.nr == b.nr && a.ref == b.ref && a.feuchte == b.feuchte;
}
bool operator==(const Paar& a, const Paar& b) {
    return a.ref == b.ref && a.feuchte == b.feuchte;
}

class MoistureFileTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        SetzeProgrammdateiname(QStringLiteral("KDXKonfig"));
        LanguageOffset = 2000;
    }

    // The page's table is written byte for byte as the hand-written file; the file reads back
    // into the same texts (0.5 as 0.50) and writes the same bytes again. In a German locale the
    // bytes are the same from the kind header on.
    void rundreise_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("mitPaaren");
        QTest::newRow("without pairs") << "moisture.lin" << false;
        QTest::newRow("three pairs") << "moisture_pairs.lin" << true;
    }
    void rundreise() {
        QFETCH(QString, fixture);
        QFETCH(bool, mitPaaren);
        TestClock uhr;
        const QByteArray datei = Fixture(fixture);
        {
            LocaleGuard g(Englisch);
            const FeuchtekurveTexte tabelle = FixtureTabelle(Englisch, mitPaaren);
            QCOMPARE(Geschrieben(tabelle), datei);
            const FeuchtedateiInhalt inhalt = Gelesen(datei);
            FeuchtekurveTexte erwartet = tabelle;
            erwartet.punkte[1].feuchte = QStringLiteral("0.50");
            QCOMPARE(inhalt.punkte, erwartet.punkte);
            QCOMPARE(inhalt.paare.has_value(), mitPaaren);
            if (mitPaaren)
                QCOMPARE(*inhalt.paare, erwartet.paare);
            QCOMPARE(Geschrieben(AlsTabelle(inhalt, tabelle.kurve)), datei);
        }
        {
            LocaleGuard g(Deutsch);
            QCOMPARE(Gelesen(datei).punkte[3].ref, QStringLiteral("12,19"));
            QCOMPARE(AbZeile4(Geschrieben(FixtureTabelle(Deutsch, mitPaaren))), AbZeile4(datei));
        }
    }

    // Point lines read with their real digits, whatever their spacing and line ends.
    void punktzeilen_data() {
        QTest::addColumn<QByteArray>("zeile");
        QTest::addColumn<QString>("ref");
        QTest::addColumn<QString>("feuchte");
        QTest::newRow("1.5 is 1.50") << QByteArray("20  1.5  2.25\r\n") << "1.50"
                                     << "2.25";
        QTest::newRow("negative") << QByteArray("20 -2.25 -0.5\r\n") << "-2.25"
                                  << "-0.50";
        QTest::newRow("moisture without point") << QByteArray("20 3.00 12\r\n") << "3.00"
                                                << "12.00";
        QTest::newRow("more digits round") << QByteArray("20 3.456 0.004\r\n") << "3.46"
                                           << "0.00";
        QTest::newRow("LF") << QByteArray("20 1.00 2.00\n") << "1.00"
                            << "2.00";
        QTest::newRow("last line without line end") << QByteArray("20 1.00 2.00") << "1.00"
                                                    << "2.00";
    }
    void punktzeilen() {
        QFETCH(QByteArray, zeile);
        QFETCH(QString, ref);
        QFETCH(QString, feuchte);
        LocaleGuard g(Englisch);
        const FeuchtedateiInhalt inhalt = Gelesen(Feuchtedatei(19, zeile));
        QCOMPARE(inhalt.punkte.size(), 20);
        QCOMPARE(inhalt.punkte[19], (Punkt{"20", ref, feuchte}));
        QCOMPARE(inhalt.punkte[0], (Punkt{"1", "1.00", "2.50"}));
        QVERIFY(!inhalt.paare);
    }

    // A whole file with LF line ends; a pair section whose count is 0 or negative leaves the
    // reference table alone; the point numbers of the file are not used.
    void ohneZeilenendenUndPaare() {
        LocaleGuard g(Englisch);
        QByteArray datei = Fixture(QStringLiteral("moisture_pairs.lin"));
        datei.replace("\r\n", "\n");
        datei.replace("\n3             0.50", "\n17            0.50");
        const FeuchtedateiInhalt inhalt = Gelesen(datei);
        QCOMPARE(inhalt.punkte[2], (Punkt{"3", "0.50", "33.40"}));
        QCOMPARE(inhalt.paare->size(), 3);
        QVERIFY(!Gelesen(Feuchtedatei(20, "Abgleichpunkte\r\n 0 \r\n")).paare);
        QVERIFY(!Gelesen(Feuchtedatei(20, "Abgleichpunkte\r\n-2 \r\n")).paare);
    }

    // A cell that is not a number writes nothing; a value that rounds to 0 keeps its sign.
    void schreiben() {
        LocaleGuard g(Englisch);
        TestClock uhr;
        FeuchtekurveTexte t = FixtureTabelle(Englisch, true);
        t.punkte[4].ref = QStringLiteral("-0.004");
        QVERIFY(Geschrieben(t).contains("\r\n5             -0.00         6.26\r\n"));
        t.punkte[19].feuchte = QStringLiteral("---");
        QCOMPARE(Geschrieben(t), QByteArray("error 13"));
        t = FixtureTabelle(Englisch, true);
        t.paare[1].feuchte = QString();
        QCOMPARE(Geschrieben(t), QByteArray("error 13"));
    }

    void schlechteDateien_data() { SchlechteFeuchtedateien(); }
    void schlechteDateien() {
        QFETCH(QByteArray, datei);
        QFETCH(int, fehler);
        const auto gelesen = FeuchtedateiLesen(datei);
        QVERIFY(std::holds_alternative<Lesefehler>(gelesen));
        QCOMPARE(std::get<Lesefehler>(gelesen).nummer, fehler);
        // A run-time error in the body goes without text 724.
        QCOMPARE(std::get<Lesefehler>(gelesen).nurBericht, fehler != 0);
    }
};

QTEST_GUILESS_MAIN(MoistureFileTest)
#include "tst_moisturefile.moc"
