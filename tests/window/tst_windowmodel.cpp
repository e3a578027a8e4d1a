// The instrument window's logic without widgets: the channel count rule, the identification
// requests, the measured-value text and the cadence of the polling.
#include "TestBench.h"

#include "base/ProgramState.h"
#include "base/Texts.h"
#include "bus/RequestCodes.h"
#include "window/model/Geraeteerkennung.h"
#include "window/model/Messwert.h"
#include "window/model/Takt.h"

#include <QMap>
#include <QTest>
#include <climits>

using Erzwungen = QMap<int, int>;

class tst_WindowModel : public QObject {
    Q_OBJECT
private slots:
    void channelCount_data() {
        QTest::addColumn<qint32>("antwort");
        QTest::addColumn<qint32>("kanaele");
        // The answer is clamped to 1..255, so zero, negative values and INT_MIN count as one
        // channel, and anything above 255 counts as 255.
        QTest::newRow("none counts as one") << 0 << 1;
        QTest::newRow("negative") << -5 << 1;
        QTest::newRow("INT_MIN") << INT_MIN << 1;
        QTest::newRow("two") << 2 << 2;
        QTest::newRow("the limit") << 255 << 255;
        QTest::newRow("above") << 256 << 255;
        QTest::newRow("INT_MAX") << INT_MAX << 255;
    }
    void channelCount() {
        QFETCH(qint32, antwort);
        QFETCH(qint32, kanaele);
        QCOMPARE(GueltigeKanalzahl(antwort), kanaele);
    }

    // The requests in their order, which statuses each accepts, and where the identification
    // stops. Codes are listed as "code@channel".
    void identification_data() {
        // Maps a request code to the status the fake bus returns for it; codes not listed answer 0
        // with made-up values.
        QTest::addColumn<Erzwungen>("erzwungen"); // request code -> status
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("kennungFehlt");
        QTest::addColumn<QString>("anfragen");
        // The firmware request comes first, then five requests for each of the two channels, and
        // last the identity on channel 1.
        const QString alle = "254@1 204@1 200@1 201@1 202@1 199@1 204@2 200@2 201@2 202@2 199@2 12@1";
        QTest::newRow("all answer") << Erzwungen{} << 0 << false << alle;
        // -38 and -36 on the range requests do not stop the reading, and the status stays 0.
        QTest::newRow("range not offered") << Erzwungen{{200, -38}, {201, -36}} << 0 << false << alle;
        QTest::newRow("firmware fails") << Erzwungen{{254, -5}} << -5 << false << "254@1";
        QTest::newRow("decimals refused") << Erzwungen{{204, -38}} << -38 << false << "254@1 204@1";
        // A warning on the unit request ends the reading right there, unlike on the range
        // requests.
        QTest::newRow("unit with a warning")
            << Erzwungen{{202, -36}} << -36 << false << "254@1 204@1 200@1 201@1 202@1";
        // A refused identity, or one answered with a warning, still sends every request, sets
        // kennungFehlt, and makes the reading unsuccessful; even status 1 counts as a failure.
        QTest::newRow("identity refused") << Erzwungen{{12, -38}} << -38 << true << alle;
        QTest::newRow("identity with a warning") << Erzwungen{{12, 1}} << 1 << true << alle;
    }
    void identification() {
        QFETCH(Erzwungen, erzwungen);
        QFETCH(int, status);
        QFETCH(bool, kennungFehlt);
        QFETCH(QString, anfragen);
        QStringList gesendet;
        // Records each request as code@channel, then either returns the forced status without
        // touching the outputs or fills in values for the code.
        const KanalAnfrage sende = [&](qint32 code, double& wert, qint32& zahl, int kanal) -> qint16 {
            gesendet << QStringLiteral("%1@%2").arg(code).arg(kanal);
            if (erzwungen.contains(code))
                return static_cast<qint16>(erzwungen[code]); // the arguments stay as they came
            switch (code) {
            case Anfrage::Firmware:
                wert = 15.0;
                zahl = 209;
                break;
            case Anfrage::BereichAnfang:
                // Channels count from 1 in the requests, so channel 1 gets -50 and channel 2 gets
                // -100.
                wert = -50.0 * kanal;
                break;
            case Anfrage::Nachkommastellen:
                // Channel 2 gets 3 decimals, which is checked on kanaele[1] below.
                zahl = kanal + 1;
                break;
            case Anfrage::Kennung:
                zahl = 0x32800001;
                break;
            default:
                zahl = 7;
            }
            return 0;
        };
        Geraeteangaben angaben;
        // Two channel entries, so both channels are asked and kanaeleGelesen is expected to be 2.
        angaben.kanaele.resize(2);
        angaben.kanaele[0].BereichMin = 11.0; // what the window held: kept where not offered
        const Erkennung e = LeseGeraeteangaben(sende, angaben);
        QCOMPARE(gesendet.join(u' '), anfragen);
        QCOMPARE(int(e.status), status);
        QCOMPARE(e.kennungFehlt, kennungFehlt);
        QCOMPARE(e.erfolgreich(), status == 0);
        if (status == 0) {
            QCOMPARE(angaben.Version, 15.0);
            QCOMPARE(angaben.VersionCode, 209);
            QCOMPARE(angaben.GeraeteID, 0x32800001);
            QCOMPARE(angaben.kanaele[1].Nachkommastellen, 3);
            // When the range start is forced to fail, the preset 11.0 survives; otherwise the
            // answer of -50 for channel 1 replaces it.
            QCOMPARE(angaben.kanaele[0].BereichMin, erzwungen.contains(200) ? 11.0 : -50.0);
            QCOMPARE(e.kanaeleGelesen, 2);
        } else {
            // The forced status leaves the identity output untouched, so the identity stays 0.
            QCOMPARE(angaben.GeraeteID, 0);
        }
    }

    // Literal texts: English library texts, German and English numbers.
    void measuredValueText_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<double>("wert");
        QTest::addColumn<int>("stellen");
        QTest::addColumn<QString>("englisch");
        QTest::addColumn<QString>("deutsch");
        // 19999 is still shown as a number, while 20000 and 20002 become error texts whatever the
        // decimals.
        QTest::newRow("19999 is a value") << 0 << 19999.0 << 1 << "19999.0 °C"
                                          << "19999,0 °C";
        QTest::newRow("20000 is an error value") << 0 << 20000.0 << 1 << "overrange"
                                                 << "overrange";
        QTest::newRow("20002") << 0 << 20002.0 << 1 << "sensor break"
                               << "sensor break";
        QTest::newRow("decimals of the answer") << 0 << 12.345 << 1 << "12.3 °C"
                                                << "12,3 °C";
        // Zero decimals round -7.6 to -8.
        QTest::newRow("no decimals") << 0 << -7.6 << 0 << "-8 °C"
                                     << "-8 °C";
        // A warning status (-36) still shows the value, but a failure (-38) shows the error prefix
        // and the status instead.
        QTest::newRow("a warning shows the value") << -36 << 12.5 << 2 << "12.50 °C"
                                                   << "12,50 °C";
        QTest::newRow("a failure shows the status") << -38 << 12.0 << 1 << "Error -38"
                                                    << "Error -38";
    }
    void measuredValueText() {
        QFETCH(int, status);
        QFETCH(double, wert);
        QFETCH(int, stellen);
        QFETCH(QString, englisch);
        QFETCH(QString, deutsch);
        SimFixture sim;
        LanguageOffset = 2000;
        BusTextOffset = 4096;
        // The expected "Error -38" rests on the English library text 702 that these offsets
        // select.
        Fehlerpraefix = TextFor(702) + QLatin1Char(' ');
        {
            // The inner block ends the English guard's scope before the German guard is made.
            LocaleGuard g{QLocale(QLocale::English, QLocale::UnitedStates)};
            QCOMPARE(MesswertText(static_cast<qint16>(status), wert, stellen, QStringLiteral("°C")),
                     englisch);
        }
        LocaleGuard g{QLocale(QLocale::German, QLocale::Germany)};
        QCOMPARE(MesswertText(static_cast<qint16>(status), wert, stellen, QStringLiteral("°C")), deutsch);
    }

    // Fourteen successful clock readings: the record count on every second one, the whole logger
    // state on the seventh, then the count starts again.
    void pollingCadence() {
        // NaechsterTakt takes this counter by reference and advances or resets it on each call.
        int zaehler = 0;
        QString zaehlen;
        QString zustand;
        for (int takt = 1; takt <= 14; ++takt) {
            const Taktschritt s = NaechsterTakt(zaehler);
            if (s.datensaetzeLesen)
                zaehlen += QString::number(takt) + u' ';
            if (s.zustandLesen)
                zustand += QString::number(takt) + u' ';
        }
        // The count is read at 2, 4 and 6; at 7 the state is read instead and the cycle restarts,
        // giving 9, 11 and 13, then the state again at 14.
        QCOMPARE(zaehlen, QStringLiteral("2 4 6 9 11 13 "));
        QCOMPARE(zustand, QStringLiteral("7 14 "));
        // After the second state reading the counter is back at 0, ready for the next cycle.
        QCOMPARE(zaehler, 0);
    }
};

QTEST_GUILESS_MAIN(tst_WindowModel)
#include "tst_windowmodel.moc"
