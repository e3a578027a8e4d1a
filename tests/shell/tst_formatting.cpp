/*
 * Checks the program's global conversions against fixed inputs: number formatting, reading typed
 * and stored numbers, date formatting, byte-to-text conversion, waiting and day counts. Each
 * locale-dependent case runs inside a LocaleGuard built from the locale in question, so the same
 * value can be compared under English, German and Czech rules. Date formatting reads the shared
 * globals DatumFormat and DatumTrenner, which the test sets and then resets. Waiting is checked
 * through a TestClock that records the milliseconds asked for.
 */
#include "TestBench.h"

#include "base/Globales.h"
#include "base/ProgramState.h"

#include <QTest>

class FormattingTest : public QObject {
    Q_OBJECT
private slots:
    void formatNachkomma_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::newRow("2 decimals") << 3.14159 << 2 << "3.14"
                                    << "3,14";
        QTest::newRow("1 decimal") << 3.14159 << 1 << "3.1"
                                   << "3,1";
        // A count of 7 decimals is answered like 1, while 5 is still honoured.
        QTest::newRow("7 decimals give 1") << 3.14159 << 7 << "3.1"
                                           << "3,1";
        // At 0 decimals 2.5 rounds up to 3.
        QTest::newRow("0 decimals") << 2.5 << 0 << "3"
                                    << "3";
        QTest::newRow("5 decimals") << 1.0 << 5 << "1.00000"
                                    << "1,00000";
        QTest::newRow("no thousands separator") << 12345.678 << 3 << "12345.678"
                                                << "12345,678";
        // -0.04 rounds to zero and is shown without a minus sign.
        QTest::newRow("negative") << -0.04 << 1 << "0.0"
                                  << "0,0";
    }
    void formatNachkomma() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, english);
        QFETCH(QString, german);
        {
            LocaleGuard g(QLocale(QLocale::English, QLocale::UnitedStates));
            QCOMPARE(FormatNachkomma(value, decimals), english);
        }
        {
            LocaleGuard g(QLocale(QLocale::German, QLocale::Germany));
            QCOMPARE(FormatNachkomma(value, decimals), german);
        }
    }

    void formatDatum_data() {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("expected");
        QTest::newRow("day month year") << 1 << "."
                                        << "05.03.2012";
        QTest::newRow("month day year") << 0 << "/"
                                        << "03/05/2012";
        QTest::newRow("year month day") << 2 << "-"
                                        << "2012-03-05";
    }
    void formatDatum() {
        QFETCH(int, order);
        QFETCH(QString, separator);
        QFETCH(QString, expected);
        // DatumFormat picks the order, 0 month-day-year, 1 day-month-year, 2 year-month-day, and
        // day and month are padded to two digits.
        DatumFormat = order;
        DatumTrenner = separator;
        QCOMPARE(FormatDatum(QDate(2012, 3, 5)), expected);
        // The globals are set back to day-month-year with a point for the tests that follow.
        DatumFormat = 1;
        DatumTrenner = ".";
    }

    void bytesZuText() {
        QByteArray ohneNull(300, 'a');
        // Without a zero byte the text is cut to 255 characters.
        QCOMPARE(BytesZuText(ohneNull).size(), 255);
        // The explicit length of 10 keeps the zero byte and "rest" in the array; the conversion
        // must stop at the zero byte.
        QByteArray mitNull("Gr\xfc\xdf"
                           "e\0rest",
                           10);
        QCOMPARE(BytesZuText(mitNull), QString::fromUtf8("Grüße"));
        // A lone byte 0x80 must give the euro sign, so the bytes are not read as UTF-8.
        QCOMPARE(BytesZuText(QByteArray("\x80", 1)), QString::fromUtf8("€"));
    }

    void textZuZahl_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("1.50") << "1.50" << 1.5;
        QTest::newRow("0.05") << "0.05" << 0.05;
        QTest::newRow("-0.5") << "-0.5" << -0.5;
        QTest::newRow("-12.25") << "-12.25" << -12.25;
        QTest::newRow("blanks") << "  7.125 " << 7.125;
        QTest::newRow("marker") << "-123456.0" << -123456.0;
        QTest::newRow("whole") << "42." << 42.0;
    }
    void textZuZahl() {
        QFETCH(QString, text);
        QFETCH(double, expected);
        // Even under German rules, TextZuZahl reads a point as the decimal separator, trims blanks
        // and accepts a trailing point.
        LocaleGuard g(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(qAbs(TextZuZahl(text) - expected) < 1e-12);
    }

    // A typed number is read in the user's locale only: a point in a comma locale is refused,
    // never guessed (a German "1.500" is not 1.5), and no locale takes group separators.
    void zahlAusEingabe_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("value");
        const struct {
            const char* locale;
            const char* text;
            bool accepted;
            double value;
        } faelle[] = {
            {"de_DE", "1.500", false, 0},  {"de_DE", "1,5", true, 1.5},   {"de_DE", "12.5", false, 0},
            {"de_DE", "1,500", true, 1.5}, {"de_DE", "0,5", true, 0.5},   {"en_US", "1.500", true, 1.5},
            {"en_US", "1,5", false, 0},    {"en_US", "12.5", true, 12.5}, {"en_US", "1,500", false, 0},
            {"en_US", "0,5", false, 0},    {"cs_CZ", "1.500", false, 0},  {"cs_CZ", "1,5", true, 1.5},
            {"cs_CZ", "12.5", false, 0},   {"cs_CZ", "1,500", true, 1.5}, {"cs_CZ", "0,5", true, 0.5},
        };
        // Row names join locale and text, such as "de_DE 1,500", which de_DE accepts as 1.5
        // because its comma is the decimal separator.
        for (const auto& f : faelle)
            QTest::addRow("%s %s", f.locale, f.text) << f.locale << f.text << f.accepted << f.value;
    }
    void zahlAusEingabe() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(double, value);
        LocaleGuard g{QLocale(locale)};
        // ok starts as the opposite of the expected result, so the check passes only if
        // ZahlAusEingabe writes it.
        bool ok = !accepted;
        const double gelesen = ZahlAusEingabe(text, &ok);
        QCOMPARE(ok, accepted);
        // A refused text must give 0.
        QCOMPARE(gelesen, value);
    }

    void warteUsesTheProgramClock() {
        TestClock clock;
        // 9.0 seconds are recorded on the test clock as 9000 ms.
        Warte(9.0f);
        QCOMPARE(clock.waitedMs, qint64(9000));
    }

    void dayCountDates() {
        const QDateTime t(QDate(2026, 3, 5), QTime(12, 3, 0));
        QCOMPARE(TageZuDatum(DatumZuTagen(t)), t);
        // Day 0 is 1899-12-30, so 06:00 on the next day is 1 day plus a quarter day, 1.25.
        QCOMPARE(DatumZuTagen(QDateTime(QDate(1899, 12, 31), QTime(6, 0))), 1.25);
        // A day count too large for any date gives an invalid date.
        QVERIFY(!TageZuDatum(1e300).isValid());
    }
};

QTEST_GUILESS_MAIN(FormattingTest)
#include "tst_formatting.moc"
