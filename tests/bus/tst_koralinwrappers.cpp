// The wrappers that turn the library's text functions into texts.
#include "TestBench.h"

#include "base/ProgramState.h"
#include "base/Texts.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/RequestCodes.h"

#include <QTest>

class KoralinWrappersTest : public QObject {
    Q_OBJECT

    SimFixture sim;

private slots:
    // Each row of texts() sets the global BusTextOffset, so putting it back to 4096 after every
    // test keeps the English texts for whatever runs next.
    void cleanup() { BusTextOffset = 4096; }

    void typeText() {
        QCOMPARE(TypText(0xFFFFF), QStringLiteral("KDX 4xxx"));
        QCOMPARE(TypText(0x100000), QStringLiteral("KDX 0010 instrument"));
        QCOMPARE(TypText(0x32512A07), QStringLiteral("KDX 3250 thermometer"));
    }

    void libraryVersion() {
        sim.bus.versionNumber = 532;
        // The version is shown as hexadecimal digits: 532 is 0x0214, so the high byte gives "2"
        // and the low byte gives "14" as two digits.
        QCOMPARE(DllVersionText(), QStringLiteral("KORALIN32e.DLL V2.14"));
        sim.bus.versionNumber = 0x0A05;
        // 0x0A05 gives "VA.05": the high byte's hex digit is uppercase, and the low byte keeps its
        // leading zero.
        QCOMPARE(DllVersionText(), QStringLiteral("KORALIN32e.DLL VA.05"));
    }

    void texts_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("fehler");
        QTest::addColumn<QString>("fehlerwert");
        QTest::addColumn<QString>("einheit");
        QTest::addColumn<QString>("messart");
        // Offset 0 selects the German library texts and 4096 the English ones, and each row
        // expects the same four lookups in its language.
        QTest::newRow("German") << 0 << "Funktion wird vom Gerät nicht unterstützt"
                                << "Fühlerbruch"
                                << "%rF"
                                << "Materialfeuchte";
        QTest::newRow("English") << 4096 << "function not supported by the instrument"
                                 << "sensor break"
                                 << "%RH"
                                 << "material moisture";
    }
    void texts() {
        QFETCH(int, offset);
        QFETCH(QString, fehler);
        QFETCH(QString, fehlerwert);
        QFETCH(QString, einheit);
        QFETCH(QString, messart);
        BusTextOffset = offset;
        // The error text is built from a prefix, the status number (-38 for NichtAngeboten) and
        // the library's own text for it.
        QCOMPARE(FehlerText(Status::NichtAngeboten), Fehlerpraefix + QStringLiteral("-38: ") + fehler);
        QCOMPARE(FehlerwertText(20002), fehlerwert);
        QCOMPARE(EinheitText(6), einheit);
        QCOMPARE(MessartText(16), messart);
    }
};

QTEST_GUILESS_MAIN(KoralinWrappersTest)
#include "tst_koralinwrappers.moc"
