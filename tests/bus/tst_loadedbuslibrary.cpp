// Loading the bus library from a file, and which file the program loads.
#include "TestBench.h"

#include "base/Einstellungen.h"
#include "base/Product.h"
#include "bus/BusChoice.h"
#include "bus/BusLibraryExports.h"
#include "bus/LoadedBusLibrary.h"
#include "bus/RequestCodes.h"

#include <QLibrary>
#include <QTest>
#include <array>

class LoadedBusLibraryTest : public QObject {
    Q_OBJECT

    const QString simulator = qEnvironmentVariable("KDX_BUS_SIM_PATH");

private slots:
    void everyFunctionResolves() {
        QLibrary bibliothek(simulator);
        QVERIFY2(bibliothek.load(), qPrintable(bibliothek.errorString()));
        // Each exported name is first resolved through plain QLibrary, which shows the simulator
        // itself is complete, so a failure further down lies in LoadedBusLibrary.
        for (const char* name : BusExport::Names)
            QVERIFY2(bibliothek.resolve(name), name);

        LoadedBusLibrary bus;
        QString fehler;
        QVERIFY2(bus.Laden(simulator, &fehler), qPrintable(fehler));
        QVERIFY(fehler.isEmpty());
        QCOMPARE(bus.Pfad(), simulator);
        // These values are the simulator's answers, reached through the function pointers that
        // LoadedBusLibrary resolved.
        QCOMPARE(bus.GetVersionNumber(), qint16(0x0214));
        QCOMPARE(bus.KLOpenCom(1, 4800, 8), 0);
        QCOMPARE(bus.KLSysinit(0), qint16(8));
        bus.KLCloseCom();
    }

    void missingLibraryIsNamed() {
        LoadedBusLibrary bus;
        QString fehler;
        const QString pfad = QStringLiteral("/nowhere/libkoralin_missing.so");
        QVERIFY(!bus.Laden(pfad, &fehler));
        QVERIFY2(fehler.contains(pfad), qPrintable(fehler));
        QVERIFY(!fehler.startsWith(u'#')); // the loader's own text, not a gap in the table
    }

    void missingFunctionIsNamed() {
        LoadedBusLibrary bus;
        QString fehler;
        const QString pfad = QStringLiteral(KDX_INCOMPLETE_BUS_PATH);
        QVERIFY(!bus.Laden(pfad, &fehler));
        QVERIFY2(fehler.contains(pfad), qPrintable(fehler));
        // The failed load names both the file and the export it could not find.
        QVERIFY2(fehler.contains(QStringLiteral("KLTransmitString")), qPrintable(fehler));
        // Nothing of a half library is used.
        QCOMPARE(bus.GetVersionNumber(), qint16(0));
        QVERIFY(Status::IstFehler(bus.KLOpenCom(1, 4800, 8)));
    }

    // A library that writes the interface's 16-bit words 32 bits wide: the word comes back and the
    // variable next to it stays as it was.
    void wideWordsStayInTheirPlace() {
        LoadedBusLibrary bus;
        QString fehler;
        QVERIFY2(bus.Laden(QStringLiteral(KDX_WIDE_WORDS_BUS_PATH), &fehler), qPrintable(fehler));
        // The guard word sits right after the written word in one struct, so a 32-bit write
        // through the 16-bit pointer would change the guard.
        struct {
            qint16 wort = 0;
            qint16 waechter = 0x1234;
        } transmit;
        double wert = 0.0;
        qint32 zahl = 0;
        QCOMPARE(bus.KLTransmit(1, 0, &transmit.wort, &wert, &zahl), qint16(0));
        QCOMPARE(transmit.wort, qint16(0x7FFF));
        QCOMPARE(transmit.waechter, qint16(0x1234));
        std::array<quint8, 256> puffer{};
        QCOMPARE(bus.KLTransmitString(1, 3, &transmit.wort, puffer.data(), &zahl), qint16(0));
        QCOMPARE(transmit.waechter, qint16(0x1234));
        struct {
            qint16 hoch = 0;
            qint16 tief = 7;
            qint16 waechter = 0x1234;
        } worte;
        // 1.5f has the bit pattern 0x3FC00000, so the high word is 0x3FC0 and the low word is 0;
        // tief starts at 7, so reading 0 shows it was written.
        QCOMPARE(bus.ConvertFloatToInts(1.5f, &worte.hoch, &worte.tief), 0);
        QCOMPARE(worte.hoch, qint16(0x3FC0));
        QCOMPARE(worte.tief, qint16(0));
        QCOMPARE(worte.waechter, qint16(0x1234));
    }

    void callsBeforeLoadingAreHarmless() {
        LoadedBusLibrary bus;
        std::array<quint8, 256> puffer;
        // The buffer is filled with 'x', so a zero first byte shows the call wrote an empty string
        // rather than leaving the buffer alone.
        puffer.fill('x');
        double wert = 0;
        qint32 zahl = 0;
        qint16 wort = 0;
        QVERIFY(Status::IstFehler(bus.KLTransmit(1, 0, &wort, &wert, &zahl)));
        QVERIFY(Status::IstFehler(bus.KLSysinit(0)));
        bus.GetErrorMessageRet(-38, puffer.data());
        QCOMPARE(puffer[0], quint8(0));
        puffer.fill('x');
        bus.GetType(0x32500000, puffer.data());
        QCOMPARE(puffer[0], quint8(0));
        std::array<qint16, 4> ports{};
        // anzahl starts at 4, so reading 0 back shows the unloaded library reports no ports
        // instead of leaving the count as it was.
        qint32 anzahl = 4;
        bus.SearchForComPorts(ports.data(), &anzahl);
        QCOMPARE(anzahl, 0);
        bus.KLCloseCom();
    }

    void busChoice() {
        TemporarySettings einstellungen;
        qunsetenv("KDX_BUS_LIBRARY");
        QCOMPARE(BusBibliothekPfad(), QString()); // the demo bus
        Einstellungen::SchreibeText(Produktname(), QStringLiteral("Interface"), QStringLiteral("BusLibrary"),
                                    QStringLiteral("/opt/koralin/libkoralin.so"));
        QCOMPARE(BusBibliothekPfad(), QStringLiteral("/opt/koralin/libkoralin.so"));
        // A set environment variable wins over the stored setting, and an empty one counts as
        // unset, so the stored setting applies again.
        qputenv("KDX_BUS_LIBRARY", "/tmp/other.so");
        QCOMPARE(BusBibliothekPfad(), QStringLiteral("/tmp/other.so"));
        qputenv("KDX_BUS_LIBRARY", "");
        QCOMPARE(BusBibliothekPfad(), QStringLiteral("/opt/koralin/libkoralin.so"));
        qunsetenv("KDX_BUS_LIBRARY");
    }
};

QTEST_GUILESS_MAIN(LoadedBusLibraryTest)
#include "tst_loadedbuslibrary.moc"
