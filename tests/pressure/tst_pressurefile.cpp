// The pressure configuration file (.kdm) without widgets: byte-exact against hand-written
// fixtures, the reader's tolerance, and the files it refuses.
#include "TestBench.h"

#include "base/Product.h"
#include "base/RuntimeErrors.h"
#include "base/Texts.h"
#include "files/model/Druckkonfigurationsdatei.h"

#include <QFile>
#include <QTest>

namespace {

const QLocale Englisch(QLocale::English, QLocale::UnitedStates);
const QLocale Deutsch(QLocale::German, QLocale::Germany);

// Reads the named fixture from the directory that KDX_PRESSURE_FIXTURES names.
QByteArray Fixture(const QString& name) {
    return LeseFixture(KDX_PRESSURE_FIXTURES, name);
}

// The demo pressure meter's configuration as a read leaves it, labels in the current language.
KDX82Tabelle Demo() {
    KDX82Tabelle t;
    // One value per parameter; entry 3, the only one of kind 0, also carries the real 1.5.
    t.KDX82_KonfigWert = {30, 1, 0, 21, 0, 2, 150, 0, 1, 10, 0, 2, 1505, 10000, 200, 10132, 1, 0};
    t.KDX82_KonfigReal[3] = 1.5;
    for (int n = 0; n < KDX82_Anzahl; ++n)
        t.KDX82_KonfigName[n] = KDX82_Parameter()[n].label.Text();
    return t;
}

// A file of the given entry lines after a valid header.
QByteArray Datei(const QByteArray& eintraege, const QByteArray& ende = "\r\n") {
    // Five header lines (program name, date, time, kind line, version line) and then the entries;
    // a file without the version item is refused.
    QByteArray d = "KDXKonfig\r\nThursday, March 5, 2026\r\n12:00 PM\r\nKDX 82xx Konfiguratonsdatei\r\n"
                   "82Configuration V2.1.0\r\n" +
                   eintraege;
    // The replacement covers the header too, so ende "\n" gives a file with LF line ends
    // throughout.
    d.replace("\r\n", ende);
    return d;
}

// Empty when the reader returned a Lesefehler instead of content.
std::optional<DruckdateiInhalt> Gelesen(const QByteArray& bytes) {
    auto r = DruckdateiLesen(bytes);
    if (auto* i = std::get_if<DruckdateiInhalt>(&r))
        return *i;
    return std::nullopt;
}

} // namespace

class PressureFileTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        LanguageOffset = 2000;
        // Program name and version must match the header lines of the fixtures for the byte-exact
        // comparison to pass.
        SetzeProgrammdateiname(QStringLiteral("KDXKonfig"));
        SetzeVersion(2, 1, 0);
    }

    void roundTripAgainstFixtures_data() {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("fixture");
        QTest::newRow("English") << 2000 << Englisch << "demo_en.kdm";
        // German uses offset 1000 and the German locale; both are set before anything is written.
        QTest::newRow("German") << 1000 << Deutsch << "demo_de.kdm";
    }
    void roundTripAgainstFixtures() {
        QFETCH(int, sprache);
        QFETCH(QLocale, locale);
        QFETCH(QString, fixture);
        LanguageOffset = sprache;
        // Each test that writes sets up a TestClock first, since the header carries date and time
        // and the comparison is byte-exact.
        TestClock uhr;
        LocaleGuard g(locale);
        const KDX82Tabelle demo = Demo();
        const QByteArray erwartet = Fixture(fixture);
        QCOMPARE(DruckdateiSchreiben(demo), erwartet);

        // The bytes just compared are read back, pass the check, and give the same values and real
        // when taken into a fresh table.
        const std::optional<DruckdateiInhalt> inhalt = Gelesen(erwartet);
        QVERIFY(inhalt);
        QVERIFY(!DruckdateiPruefen(*inhalt));
        KDX82Tabelle t;
        DruckdateiUebernehmen(*inhalt, t);
        QCOMPARE(t.KDX82_KonfigWert, demo.KDX82_KonfigWert);
        QCOMPARE(t.KDX82_KonfigReal[3], 1.5);
    }

    void realIsWrittenShortestWithAPoint_data() {
        QTest::addColumn<double>("real");
        QTest::addColumn<QByteArray>("item");
        QTest::newRow("0.1") << 0.1 << QByteArray(" 0.1 ");
        // The decimal sign is a point even under the German locale set below, and no exponent is
        // written (1e20 appears in full), which matters because the reader refuses exponents; a
        // non-negative value gets a leading blank, a negative one its minus there.
        QTest::newRow("third") << 1.0 / 3.0 << QByteArray(" 0.3333333333333333 ");
        QTest::newRow("small negative") << -2.5e-7 << QByteArray("-0.00000025 ");
        QTest::newRow("large") << 1e20 << QByteArray(" 100000000000000000000 ");
        QTest::newRow("whole") << 1013.0 << QByteArray(" 1013 ");
    }
    void realIsWrittenShortestWithAPoint() {
        QFETCH(double, real);
        QFETCH(QByteArray, item);
        TestClock uhr;
        LocaleGuard g(Deutsch);
        KDX82Tabelle t = Demo();
        t.KDX82_KonfigReal[3] = real;
        const QByteArray datei = DruckdateiSchreiben(t);
        QVERIFY2(datei.contains(item), datei.constData());
        const std::optional<DruckdateiInhalt> inhalt = Gelesen(datei);
        QVERIFY(inhalt);
        // The read value must equal the written double exactly.
        QCOMPARE(*inhalt->eintraege[3]->real, real);
    }

    void labelCommaIsWrittenAsBlank() {
        TestClock uhr;
        KDX82Tabelle t = Demo();
        t.KDX82_KonfigName[0] = QStringLiteral("Light, back");
        const QByteArray datei = DruckdateiSchreiben(t);
        // The comma becomes a blank next to the label's own blank, giving two; the read still
        // reaches entry 17.
        QVERIFY(datei.contains("// Light  back\r\n"));
        QVERIFY(Gelesen(datei)->eintraege[17]);
    }

    void readerTakesWhatTheFileHolds() {
        // Entries 0..16 only: 17 stays missing.
        QByteArray ohne17;
        const QByteArray ganz = Fixture(QStringLiteral("demo_en.kdm"));
        // Cuts the file just before entry 17's line.
        ohne17 = ganz.left(ganz.indexOf(" 17 "));
        std::optional<DruckdateiInhalt> i = Gelesen(ohne17);
        QVERIFY(i);
        QVERIFY(i->eintraege[16]);
        QVERIFY(!i->eintraege[17]);

        // Out of order, index 7 twice (the last wins), no comments, LF line ends, a comma in a
        // comment, a negative index ending the read.
        i = Gelesen(Datei(" 13 1 21 8500\r\n 7 1 14 2 // a, b\r\n 3 0 202 194 20 2.25\r\n 7 1 14 3\r\n"
                          "-1\r\n 9 1 16 99\r\n",
                          "\n"));
        // Kind 1 entries are index, kind, code and value; kind 0 entries add the write code before
        // the value and the real after it, as in " 3 0 202 194 20 2.25".
        QVERIFY(i);
        QCOMPARE(i->eintraege[13]->wert, 8500);
        QCOMPARE(i->eintraege[7]->wert, 3);
        QCOMPARE(i->eintraege[3]->wert, 20);
        QCOMPARE(*i->eintraege[3]->real, 2.25);
        // Entry 9 comes after the -1, so it is not read; entry 0 never appears.
        QVERIFY(!i->eintraege[9]);
        QVERIFY(!i->eintraege[0]);

        // Any kind header; the version item may stand anywhere on its line.
        i = Gelesen("x\r\ny\r\nz\r\n57Konfi\r\nfoo, 82Configuration V9\r\n 12 1 27 20500\r\n");
        QVERIFY(i);
        QCOMPARE(i->eintraege[12]->wert, 20500);

        // Nothing after index 17 is read.
        i = Gelesen(ganz + "abc\r\n");
        QVERIFY(i);
    }

    void refusedFiles_data() {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<int>("fehler");    // run-time error, 0 = unknown format (724), -1 = read
        QTest::addColumn<int>("ablehnung"); // -1 none, -2 access fields, else the parameter

        const QByteArray gut = Fixture(QStringLiteral("demo_en.kdm"));
        // A valid file followed by 2 MiB of blanks; bytes after entry 17 are otherwise ignored, so
        // its size is what gets it refused as unknown format.
        QByteArray zweiMiB(2 * 1024 * 1024, ' ');
        zweiMiB.prepend(gut);
        QByteArray zufall;
        // A fixed byte sequence, the same on every run.
        for (int k = 0; k < 4000; ++k)
            zufall.append(char((k * 7919 + 13) % 251));

        // Valid indexes are 0..17.
        QTest::newRow("index 18") << Datei(" 18 1 9 30\r\n") << int(Laufzeitfehler::IndexAusserhalb) << -1;
        // One past the largest qint32.
        QTest::newRow("value 2^31") << Datei(" 0 1 9 2147483648\r\n") << int(Laufzeitfehler::Ueberlauf) << -1;
        QTest::newRow("code beyond 16 bits")
            << Datei(" 0 1 70000 30\r\n") << int(Laufzeitfehler::Ueberlauf) << -1;
        QTest::newRow("value not a number")
            << Datei(" 0 1 9 abc\r\n") << int(Laufzeitfehler::Typunvertraeglich) << -1;
        QTest::newRow("Real with exponent")
            << Datei(" 3 0 202 194 21 1e5\r\n") << int(Laufzeitfehler::Typunvertraeglich) << -1;
        QTest::newRow("Real too large") << Datei(" 3 0 202 194 21 " + QByteArray(400, '9') + "\r\n")
                                        << int(Laufzeitfehler::Ueberlauf) << -1;
        QTest::newRow("ends in an entry")
            << Datei(" 0 1 9") << int(Laufzeitfehler::EingabeHinterDateiende) << -1;
        // These rows read without error and are then refused by the check: entry 7 allows 0..3.
        QTest::newRow("CALC 5") << Datei(" 7 1 14 5\r\n") << -1 << 7;
        QTest::newRow("LitE 200") << Datei(" 0 1 9 200\r\n") << -1 << 0;
        QTest::newRow("unit not listed") << Datei(" 3 0 202 194 50 1\r\n") << -1 << 3;
        QTest::newRow("COEF below") << Datei(" 13 1 21 999\r\n") << -1 << 13;
        // Entry 5's code in the table is 11, not 249; any kind or code that differs from the
        // parameter list is refused with the access flag.
        QTest::newRow("write-enable word as target") << Datei(" 5 1 249 2\r\n") << -1 << -2;
        QTest::newRow("kind 0 for LitE") << Datei(" 0 0 9 265 30 0\r\n") << -1 << -2;
        // The unit entry's write code must be 194.
        QTest::newRow("unit to another request") << Datei(" 3 0 202 160 21 1\r\n") << -1 << -2;
        // Without the version line even a well-formed entry is refused as unknown format.
        QTest::newRow("57Konfi without version")
            << QByteArray("a\r\nb\r\nc\r\n57Konfi\r\n 0 1 9 30\r\n") << 0 << -1;
        QTest::newRow("moisture curve file")
            << QByteArray("KDXKonfig\r\nd\r\nt\r\nKDX4650 Linearisierungstabelle\r\n 20 \r\n 1 \r\n1  0.00  "
                          "0.00\r\n")
            << 0 << -1;
        QTest::newRow("no kind header") << QByteArray("hello\r\n82Configuration V2.1.0\r\n") << 0 << -1;
        QTest::newRow("random bytes") << zufall << 0 << -1;
        QTest::newRow("2 MiB") << zweiMiB << 0 << -1;
        QTest::newRow("empty") << QByteArray() << 0 << -1;
    }
    void refusedFiles() {
        QFETCH(QByteArray, datei);
        QFETCH(int, fehler);
        QFETCH(int, ablehnung);
        auto r = DruckdateiLesen(datei);
        if (fehler >= 0) {
            const Lesefehler* l = std::get_if<Lesefehler>(&r);
            QVERIFY(l);
            QCOMPARE(l->nummer, fehler);
            // After the version line the report stands alone, without text 724.
            QCOMPARE(l->nurBericht, fehler != 0);
            return;
        }
        // A read that succeeds must then be refused by DruckdateiPruefen.
        const DruckdateiInhalt* i = std::get_if<DruckdateiInhalt>(&r);
        QVERIFY(i);
        const std::optional<DruckdateiAblehnung> a = DruckdateiPruefen(*i);
        QVERIFY(a);
        QCOMPARE(a->zugriff, ablehnung == -2);
        if (ablehnung >= 0)
            QCOMPARE(a->index, ablehnung);
    }

    // The table keeps the parameter list's kinds and codes whatever a file says.
    void takingKeepsTheAccessFields() {
        DruckdateiInhalt inhalt;
        // Only entry 12 is present in the file content.
        inhalt.eintraege[12] = DruckdateiEintrag{1, 27, std::nullopt, 20500, std::nullopt};
        KDX82Tabelle t = Demo();
        t.KDX82_KonfigCode[5] = 249; // as a damaged table would hold it
        // Entries the file lacks keep their table values, and the kinds and codes are set back to
        // the parameter list's, which also restores code 5.
        DruckdateiUebernehmen(inhalt, t);
        QCOMPARE(t.KDX82_KonfigWert[12], 20500);
        QCOMPARE(t.KDX82_KonfigWert[0], 30);
        QCOMPARE(t.KDX82_KonfigCode, KDX82Tabelle().KDX82_KonfigCode);
    }
};

// Runs without a widget application.
QTEST_GUILESS_MAIN(PressureFileTest)
#include "tst_pressurefile.moc"
