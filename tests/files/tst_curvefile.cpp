// Text items, read steps and the resistance curve file, without widgets.
#include "BadCurveFiles.h"
#include "TestBench.h"

#include "base/Product.h"
#include "base/ProgramState.h"
#include "base/RuntimeErrors.h"
#include "base/Texts.h"
#include "files/model/Textdatei.h"
#include "files/model/Widerstandskurvendatei.h"

#include <QFile>
#include <QStringDecoder>
#include <QTest>

namespace {
// Reads the named file from the fixture directory given by KDX_FILES_FIXTURES.
QByteArray Fixture(const QString& name) {
    return LeseFixture(KDX_FILES_FIXTURES, name);
}

// The two locales of the round trips. German shows decimals with a comma, so the page texts differ
// while the file bytes must not.
const QLocale Englisch(QLocale::English, QLocale::UnitedStates);
const QLocale Deutsch(QLocale::German, QLocale::Germany);

// The table of the fixture, as the page shows it in a locale.
WiderstandskurveTexte FixtureTabelle(QLocale l) {
    // Without this, -99999999 would be grouped into thousands and the texts would no longer match
    // the reader's.
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    // Formats with d fixed decimals. Resistances use 5 and temperatures 3, as in the fixture.
    auto z = [&](double v, int d) { return l.toString(v, 'f', d); };
    WiderstandskurveTexte t;
    t.punkte = {
        {"1", z(18.52008, 5), z(-200, 3)}, {"2", z(100, 5), z(0, 3)}, {"3", z(138.5055, 5), z(100, 3)}};
    t.referenzen = {{z(-0.01234, 5), z(99.9952, 5), z(0, 3)},
                    {z(50.12345, 5), z(119.397, 5), z(50, 3)},
                    {z(150, 5), z(-99999999, 5), z(150, 3)}};
    return t;
}

// Turns read content into page texts. A file with no reference section gives an empty reference
// list.
WiderstandskurveTexte AlsTabelle(const WiderstandsdateiInhalt& inhalt) {
    WiderstandskurveTexte t;
    t.punkte = inhalt.punkte;
    t.referenzen = inhalt.referenzen.value_or(QVector<WiderstandskurveTexte::Referenz>{});
    return t;
}

// Turns a write error into bytes such as "error 13", so that QCOMPARE shows the error number
// instead of failing on the variant.
QByteArray Geschrieben(const WiderstandskurveTexte& t) {
    const auto ergebnis = WiderstandsdateiSchreiben(t);
    if (!std::holds_alternative<QByteArray>(ergebnis))
        return QByteArray("error ") + QByteArray::number(std::get<int>(ergebnis));
    return std::get<QByteArray>(ergebnis);
}

// Skips three CRLF-ended lines (program name, date, time), so files are compared from the kind
// header on, whatever the clock and locale.
QByteArray AbZeile4(const QByteArray& datei) {
    qsizetype pos = 0;
    for (int k = 0; k < 3; ++k)
        pos = datei.indexOf("\r\n", pos) + 2;
    return datei.mid(pos);
}

} // namespace

// QCOMPARE on QVector needs equality for the element types. These compare field by field.
bool operator==(const WiderstandskurveTexte::Punkt& a, const WiderstandskurveTexte::Punkt& b) {
    return a.nr == b.nr && a.widerstand == b.widerstand && a.temperatur == b.temperatur;
}
bool operator==(const WiderstandskurveTexte::Referenz& a, const WiderstandskurveTexte::Referenz& b) {
    return a.tIst == b.tIst && a.widerstand == b.widerstand && a.tSoll == b.tSoll;
}

class CurveFileTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The writer's first header line is this name, and the expected bytes in kopfzeilen and
        // rundreise rely on it.
        SetzeProgrammdateiname(QStringLiteral("KDXKonfig"));
        LanguageOffset = 2000;
    }

    // Rounding is decimal, half away from zero. So 2.675 gives 2.68 even though its double lies
    // just below. The value -0.004 keeps its sign as "-0.00", and 99.9996 carries into a new
    // digit.
    void dezimalItem_data() {
        QTest::addColumn<double>("wert");
        QTest::addColumn<int>("d");
        QTest::addColumn<QString>("item");
        QTest::newRow("-0.49") << -0.49 << 2 << "-0.49";
        QTest::newRow("12.19") << 12.19 << 2 << "12.19";
        QTest::newRow("0.5") << 0.5 << 2 << "0.50";
        QTest::newRow("-2.5") << -2.5 << 2 << "-2.50";
        QTest::newRow("1.999 carries") << 1.999 << 2 << "2.00";
        QTest::newRow("-1") << -1.0 << 2 << "-1.00";
        QTest::newRow("negative rounding to 0 keeps its sign") << -0.004 << 2 << "-0.00";
        QTest::newRow("half away from zero in decimal") << 2.675 << 2 << "2.68";
        QTest::newRow("99.9996 carries into a new digit") << 99.9996 << 3 << "100.000";
        QTest::newRow("sentinel") << -99999999.0 << 5 << "-99999999.00000";
        QTest::newRow("small") << 0.00001 << 5 << "0.00001";
    }
    void dezimalItem() {
        QFETCH(double, wert);
        QFETCH(int, d);
        QFETCH(QString, item);
        QCOMPARE(DezimalItem(wert, d), item);
    }

    // Items are padded to zones of 14 characters and the last item is not padded. A whole number
    // gets a trailing blank, plus a leading blank when it is not negative: " 50 " and "-3 ". A
    // 13-character item takes one blank to fill its zone, while a 14-character item takes 14
    // blanks to reach column 28.
    void zeilen() {
        TextdateiSchreiber s;
        s.Zeile({GanzzahlItem(50)});
        s.Zeile({GanzzahlItem(-3)});
        s.Zeile({QStringLiteral("1"), DezimalItem(-0.49, 2), DezimalItem(-0.49, 2)});
        // An item of 14 characters or more: at least one blank, then to the next zone.
        s.Zeile({QStringLiteral("abcdefghijklmn"), QStringLiteral("x"), QStringLiteral("y")});
        s.Zeile({QStringLiteral("abcdefghijklm"), QStringLiteral("x")});
        QCOMPARE(s.Text(), QStringLiteral(" 50 \r\n"
                                          "-3 \r\n"
                                          "1             -0.49         -0.49\r\n"
                                          "abcdefghijklmn              x             y\r\n"
                                          "abcdefghijklm x\r\n"));
    }

    // The emoji is one character of two UTF-16 units, yet it becomes a single "?". Byte 0x81 reads
    // back as U+0081.
    void ansi() {
        // Czech long dates hold characters that the code page lacks: "?" for each, one byte.
        QCOMPARE(ZuAnsi(QStringLiteral("März €ě\U0001F600")), QByteArray("M\xE4rz \x80??"));
        QCOMPARE(AusAnsi(QByteArray("M\xE4rz \x80\x81")), QStringLiteral("März €\u0081"));
        // Texts from the instrument and the bus monitor read every byte as the system's
        // Windows-1252 converter does, and every character read goes back as its byte.
        QByteArray alle;
        for (int b = 0; b < 256; ++b)
            alle.append(static_cast<char>(b));
        // Compares only where the system provides a windows-1252 decoder. The round trip of all
        // 256 bytes below is checked regardless.
        QStringDecoder system("windows-1252");
        if (system.isValid())
            QCOMPARE(AusAnsi(alle), system.decode(alle));
        QCOMPARE(ZuAnsi(AusAnsi(alle)), alle);
    }

    void kopfzeilen() {
        // The fixed clock and German locale pin the long date and time lines. The date is written
        // in code-page bytes, so "ä" is 0xE4.
        TestClock uhr;
        LocaleGuard g(Deutsch);
        TextdateiSchreiber s;
        s.Kopfzeilen();
        QCOMPARE(s.Bytes(), QByteArray("KDXKonfig\r\nDonnerstag, 5. M\xE4rz 2026\r\n12:00\r\n"));
    }

    // TextLesen stops at a comma or the line end and trims blanks. ZahlLesen leaves the rest of
    // the line for the next step. ZeileLesen takes the whole line. Once the end is reached, each
    // step gives nullopt.
    void leseschritte() {
        const QByteArray bytes("  eins, zwei  \r\n 3 , 4 x\n\r\nletzte");
        TextdateiLeser l(bytes);
        QCOMPARE(l.TextLesen(), QStringLiteral("eins"));
        QCOMPARE(l.TextLesen(), QStringLiteral("zwei"));
        QCOMPARE(l.ZahlLesen(), QStringLiteral("3"));
        // Other text after a number: the next step goes on in the same line.
        QCOMPARE(l.ZahlLesen(), QStringLiteral("4"));
        QCOMPARE(l.TextLesen(), QStringLiteral("x"));
        // LF alone ends a line; an empty line is an empty text.
        QCOMPARE(l.TextLesen(), QString());
        QCOMPARE(l.ZeileLesen(), QStringLiteral("letzte"));
        QVERIFY(l.Ende());
        QCOMPARE(l.TextLesen(), std::nullopt);
        QCOMPARE(l.ZahlLesen(), std::nullopt);

        // Splits on runs of blanks into at most three fields, and the third keeps any remaining
        // blanks, as in "3 4".
        QCOMPARE(FelderTeilen(QStringLiteral(" 1    18.5   20.0  ")), QStringList({"1", "18.5", "20.0"}));
        QCOMPARE(FelderTeilen(QStringLiteral("1 2 3 4")), QStringList({"1", "2", "3 4"}));
        QCOMPARE(FelderTeilen(QStringLiteral("eins")), QStringList({"eins"}));
    }

    // With mitPunkt, a point is required. Exponents, commas, a lone point, a point with no digits
    // after it and empty text fail either way.
    void zahlen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("mitPunkt");
        QTest::addColumn<bool>("gelesen");
        QTest::addColumn<double>("wert");
        QTest::newRow("1.5 with its real digits") << "1.5" << true << true << 1.5;
        QTest::newRow("negative") << "-0.05" << true << true << -0.05;
        QTest::newRow("plus") << "+2.25" << true << true << 2.25;
        QTest::newRow("no point where one is needed") << "18" << true << false << 0.0;
        QTest::newRow("no point allowed") << "18" << false << true << 18.0;
        QTest::newRow("trailing text") << "18.52008abc" << true << false << 0.0;
        QTest::newRow("exponent") << "1.0e5" << false << false << 0.0;
        QTest::newRow("comma") << "1,5" << false << false << 0.0;
        QTest::newRow("point alone") << "." << false << false << 0.0;
        QTest::newRow("no digits after point") << "5." << false << false << 0.0;
        QTest::newRow("empty") << "" << false << false << 0.0;
    }
    void zahlen() {
        QFETCH(QString, text);
        QFETCH(bool, mitPunkt);
        QFETCH(bool, gelesen);
        QFETCH(double, wert);
        const std::optional<double> z = Dezimalzahl(text, mitPunkt);
        QCOMPARE(z.has_value(), gelesen);
        if (gelesen)
            QCOMPARE(*z, wert);
        // A minus sign is read, but "1234567890" and any text with a point are rejected.
        QCOMPARE(GanzeZahl(QStringLiteral("-12")), -12);
        QCOMPARE(GanzeZahl(QStringLiteral("1234567890")), std::nullopt);
        QCOMPARE(GanzeZahl(QStringLiteral("3.0")), std::nullopt);
    }

    // The hand-written file reads into the page's texts and is written back byte for byte; the
    // same table in a German locale gives the same bytes from the kind header on.
    void rundreise() {
        // The writer puts the clock's date and time into the header. The fixed clock lets the
        // whole written file equal the fixture.
        TestClock uhr;
        const QByteArray datei = Fixture(QStringLiteral("resistance.lin"));
        {
            LocaleGuard g(Englisch);
            const auto gelesen = WiderstandsdateiLesen(datei);
            QVERIFY(std::holds_alternative<WiderstandsdateiInhalt>(gelesen));
            const WiderstandsdateiInhalt& inhalt = std::get<WiderstandsdateiInhalt>(gelesen);
            const WiderstandskurveTexte erwartet = FixtureTabelle(Englisch);
            QCOMPARE(inhalt.punkte, erwartet.punkte);
            QVERIFY(inhalt.referenzen.has_value());
            QCOMPARE(*inhalt.referenzen, erwartet.referenzen);
            QCOMPARE(Geschrieben(AlsTabelle(inhalt)), datei);
        }
        {
            LocaleGuard g(Deutsch);
            const auto gelesen = WiderstandsdateiLesen(datei);
            QVERIFY(std::holds_alternative<WiderstandsdateiInhalt>(gelesen));
            // The reader shows its texts in the current locale, so German gives a comma.
            QCOMPARE(std::get<WiderstandsdateiInhalt>(gelesen).punkte[0].widerstand,
                     QStringLiteral("18,52008"));
            // The header's date depends on the locale, so only lines from the kind header on must
            // match.
            QCOMPARE(AbZeile4(Geschrieben(FixtureTabelle(Deutsch))), AbZeile4(datei));
        }
    }

    // A pair line with two fields is read as set temperature and resistance, and tIst stays empty.
    // It is written back as two zone-padded items.
    void zweiFeldReferenz() {
        LocaleGuard g(Englisch);
        TestClock uhr;
        const QByteArray datei =
            QByteArray(KopfWiderstand) + " 1 \n1 10.00000 20.000\nAbgleichpunkte\n 1 \n20.000 10.50000\n";
        const auto gelesen = WiderstandsdateiLesen(datei);
        QVERIFY(std::holds_alternative<WiderstandsdateiInhalt>(gelesen));
        const WiderstandsdateiInhalt& inhalt = std::get<WiderstandsdateiInhalt>(gelesen);
        QCOMPARE(inhalt.referenzen->first(), (WiderstandskurveTexte::Referenz{"", "10.50000", "20.000"}));
        QVERIFY(AbZeile4(Geschrieben(AlsTabelle(inhalt)))
                    .endsWith("Abgleichpunkte\r\n 1 \r\n20.000        10.50000\r\n"));
    }

    void ohneAbgleichpunkte() {
        LocaleGuard g(Englisch);
        // With no "Abgleichpunkte" section, referenzen is nullopt, not an empty list.
        const auto gelesen = WiderstandsdateiLesen(QByteArray(KopfWiderstand) + " 1 \r\n1 10.0 20.0\r\n");
        QVERIFY(std::holds_alternative<WiderstandsdateiInhalt>(gelesen));
        QVERIFY(!std::get<WiderstandsdateiInhalt>(gelesen).referenzen);
        // Numbers are read with their own digits: 10.0 is 10, not 10.00001.
        QCOMPARE(std::get<WiderstandsdateiInhalt>(gelesen).punkte[0].widerstand, QStringLiteral("10.00000"));
    }

    // Every row is written and counted, a cell that is not a number writes nothing.
    void schreiben() {
        LocaleGuard g(Englisch);
        TestClock uhr;
        WiderstandskurveTexte t = FixtureTabelle(Englisch);
        // With no references, no "Abgleichpunkte" section is written at all. The count line still
        // counts the three points.
        t.referenzen.clear();
        const QByteArray datei = Geschrieben(t);
        QVERIFY(AbZeile4(datei).startsWith("KDX4150 Linearisierungstabelle\r\n 3 \r\n"));
        QVERIFY(!datei.contains("Abgleichpunkte"));
        // One point cell that is not a number, or one empty reference cell, fails the whole write
        // with 13.
        t.punkte[1].temperatur = QStringLiteral("---");
        QCOMPARE(Geschrieben(t), QByteArray("error 13"));
        t = FixtureTabelle(Englisch);
        t.referenzen[2].tSoll = QString();
        QCOMPARE(Geschrieben(t), QByteArray("error 13"));
    }

    void schlechteDateien_data() { SchlechteWiderstandsdateien(); }
    void schlechteDateien() {
        QFETCH(QByteArray, datei);
        QFETCH(int, fehler);
        const auto gelesen = WiderstandsdateiLesen(datei);
        // Every bad file must give a Lesefehler, and its nummer must match the table: 0 for
        // format, otherwise the run-time number.
        QVERIFY(std::holds_alternative<Lesefehler>(gelesen));
        QCOMPARE(std::get<Lesefehler>(gelesen).nummer, fehler);
    }

    // A format failure shows text 724 with the window caption and an Ausruf icon. A run-time
    // failure shows 724, a newline and the run-time message, with text 639 as title and a Fehler
    // icon.
    void lesefehlerMelden() {
        ScriptedMessages m;
        Fehlerpraefix = TextFor(702) + QLatin1Char(' ');
        LesefehlerMelden(Lesefehler::Format(), QStringLiteral("KDX 5"));
        LesefehlerMelden(Lesefehler::Laufzeit(62), QStringLiteral("KDX 5"));
        QCOMPARE(m.messages.size(), 2);
        QCOMPARE(m.messages[0].text, TextFor(724));
        QCOMPARE(m.messages[0].title, QStringLiteral("KDX 5"));
        QCOMPARE(m.messages[0].icon, MeldungSymbol::Ausruf);
        QCOMPARE(m.messages[1].text, TextFor(724) + "\n" + Laufzeitfehler::Meldungstext(62));
        QCOMPARE(m.messages[1].title, TextFor(639));
        QCOMPARE(m.messages[1].icon, MeldungSymbol::Fehler);
    }
};

QTEST_GUILESS_MAIN(CurveFileTest)
#include "tst_curvefile.moc"
