// The bus library in a bridge process: the same calls and answers as in the program, the lost
// bridge (crash, exit, hang, unreadable answers) with one message and the windows' lost path, a new
// bridge for the next search, the choice of how a library runs, the bridge's name lookup.
#include "BridgeTestSupport.h"

#include "base/Einstellungen.h"
#include "base/Product.h"
#include "bus/BibliotheksWahl.h"
#include "bus/BridgeBusLibrary.h"
#include "bus/BrueckenProtokoll.h"
#include "bus/CurrentBus.h"
#include "bus/LoadedBusLibrary.h"

#include <QAbstractButton>
#include <QFile>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

class tst_Bridge : public QObject {
    Q_OBJECT
private slots:
    void init() {
        LanguageOffset = 2000;
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    }

    // One table of operations run with the simulator's library in the program and in the native
    // bridge: every call and every answer alike.
    void sameCallsInTheProgramAndThroughTheBridge_data() {
        QTest::addColumn<bool>("oeffnen");
        QTest::addColumn<bool>("seiten");
        QTest::addColumn<QStringList>("knoepfe");
        QTest::addColumn<int>("ticks");
        QTest::newRow("search") << false << false << QStringList() << 0;
        QTest::newRow("window load") << true << false << QStringList() << 0;
        QTest::newRow("pages and polling") << true << true << QStringList() << 2;
        QTest::newRow("curve read and write")
            << true << false
            << QStringList{QStringLiteral("btn_41ReadR"), QStringLiteral("btn_41CopyEditToKDX")} << 0;
        QTest::newRow("pressure write")
            << true << true << QStringList{QStringLiteral("btn_82Konf_speichern")} << 0;
        QTest::newRow("identifier write")
            << true << true << QStringList{QStringLiteral("btn_LID_speichern")} << 0;
    }
    void sameCallsInTheProgramAndThroughTheBridge() {
        QFETCH(bool, oeffnen);
        QFETCH(bool, seiten);
        QFETCH(QStringList, knoepfe);
        QFETCH(int, ticks);

        // A copy of the library of its own per run, so no run inherits another's instruments; the
        // simulator's clock stands still in both.
        qputenv("KDX_SIM_FIXED_CLOCK", "1");
        const auto zurueck = qScopeGuard([] { qunsetenv("KDX_SIM_FIXED_CLOCK"); });
        QTemporaryDir ordner;
        const QString kopie = ordner.filePath(QStringLiteral("libkdxbus_sim_copy.so"));
        QVERIFY(QFile::copy(qEnvironmentVariable("KDX_BUS_SIM_PATH"), kopie));

        const auto lauf = [&](BusLibrary& bibliothek, QStringList* meldungen) {
            BusBench b(bibliothek);
            b.messages.answers = QList<MeldungAntwort>(20, MeldungAntwort::Ja);
            b.Suche(oeffnen);
            if (seiten)
                b.AlleSeiten();
            for (const QString& k : knoepfe)
                b.Klicke(k);
            for (int i = 0; i < ticks; ++i)
                RunTick(*b.mdi);
            *meldungen = b.messages.texts();
            return b.mitschnitt.zeilen;
        };

        QStringList imProgrammMeldungen, brueckeMeldungen;
        QStringList imProgramm, bruecke;
        {
            LoadedBusLibrary geladen;
            QString fehler;
            QVERIFY2(geladen.Laden(kopie, &fehler), qPrintable(fehler));
            imProgramm = lauf(geladen, &imProgrammMeldungen);
        }
        {
            BridgeBusLibrary bibliothek(
                Aufruf(QStringLiteral(KDX_BRIDGE_PATH), qEnvironmentVariable("KDX_BUS_SIM_PATH")));
            QString fehler;
            QVERIFY2(bibliothek.Starten(&fehler), qPrintable(fehler));
            bruecke = lauf(bibliothek, &brueckeMeldungen);
        }
        QVERIFY(imProgramm.size() > 3);
        for (int i = 0; i < qMin(imProgramm.size(), bruecke.size()); ++i)
            QCOMPARE(bruecke[i], imProgramm[i]);
        QCOMPARE(bruecke.size(), imProgramm.size());
        QCOMPARE(brueckeMeldungen, imProgrammMeldungen);
    }

    // A library that crashes, ends or hangs in a polling request, and a bridge that answers what
    // cannot be read: the program stays up, one message, each window takes its lost path, nothing
    // is sent afterwards, and the next search works on a new bridge.
    void lostBridge_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("text");
        QTest::newRow("crash") << QStringLiteral("1") << 533;
        QTest::newRow("exit") << QStringLiteral("2") << 532;
        QTest::newRow("hang") << QStringLiteral("3") << 534;
    }
    void lostBridge() {
        QFETCH(QString, art);
        QFETCH(int, text);
        BridgeBusLibrary bibliothek(
            Aufruf(QStringLiteral(KDX_BRIDGE_PATH), QStringLiteral(KDX_FAULT_BUS_PATH), 0.5));
        QString fehler;
        QVERIFY2(bibliothek.Starten(&fehler), qPrintable(fehler));
        BusBench b(bibliothek);
        QCOMPARE(b.Suche(true), 1);
        QCOMPARE(b.Fenster().size(), 1);
        frm_KDX* fenster = b.Fenster().first();
        QCOMPARE(fenster->Basisadresse(), 1);
        b.messages.clear();

        // The fault comes with the next call: the tick's first request.
        double wert = 0;
        qint32 nach = 1;
        qint16 wort = 0;
        QCOMPARE(Bus().KLTransmit(250, art.toInt(), &wort, &wert, &nach), qint16(0));
        RunTick(*b.mdi);
        QCOMPARE(b.messages.texts().size(), 2);
        QCOMPARE(Meldungen(b.messages, text), 1);
        QVERIFY(b.messages.messages[0].text.contains(QStringLiteral(KDX_FAULT_BUS_PATH)));
        QVERIFY(b.messages.messages[1].text.contains(TextFor(703)));
        QCOMPARE(fenster->Basisadresse(), 0);

        // Nothing is sent afterwards, and no second message comes.
        const int bisher = b.mitschnitt.zeilen.size();
        RunTick(*b.mdi);
        b.AlleSeiten();
        QCOMPARE(Ab(b.mitschnitt.zeilen, bisher), QStringList());
        QCOMPARE(b.messages.texts().size(), 2);
        // Calls made anyway answer "no answer" without a message.
        QCOMPARE(Bus().KLTransmit(1, Anfrage::Kennung, &wort, &wert, &nach), Status::KeineAntwort);
        std::array<qint16, 4> ports{};
        qint32 anzahl = 4;
        quint8 puffer[BusLibrary::BufferSize] = {'x', 0};
        QCOMPARE(Bus().GetUnit(1, puffer), qint32(Status::KeineAntwort));
        QCOMPARE(puffer[0], quint8(0));
        QCOMPARE(b.messages.texts().size(), 2);

        // The next search starts a new bridge and finds the instrument again.
        b.messages.clear();
        QCOMPARE(b.Suche(false), 1);
        QCOMPARE(Bus().SearchForComPorts(ports.data(), &anzahl), 0);
        QCOMPARE(anzahl, 3);
        QVERIFY2(b.messages.texts().isEmpty(), qPrintable(b.messages.texts().join(QLatin1Char('\n'))));
    }

    // Replies that cannot be read end the bridge with one message; later calls answer "no answer".
    void unreadableAnswers_data() {
        QTest::addColumn<QString>("art");
        QTest::newRow("short") << QStringLiteral("short");
        QTest::newRow("length") << QStringLiteral("length");
        QTest::newRow("version") << QStringLiteral("version");
        QTest::newRow("more ports than asked for") << QStringLiteral("ports");
    }
    void unreadableAnswers() {
        QFETCH(QString, art);
        ScriptedMessages messages;
        qputenv("KDX_FAKE", art.toLatin1());
        qputenv("KDX_FAKE_AT", "2");
        BridgeBusLibrary bibliothek(
            Aufruf(QStringLiteral(KDX_FAKE_BRIDGE_PATH), QStringLiteral("test.so"), 2));
        QString fehler;
        const bool gestartet = bibliothek.Starten(&fehler);
        qunsetenv("KDX_FAKE");
        qunsetenv("KDX_FAKE_AT");
        QVERIFY2(gestartet, qPrintable(fehler));

        std::array<qint16, 8> ports{};
        qint32 anzahl = 8;
        qint16 wort = 0;
        double wert = 0;
        qint32 zahl = 0;
        QCOMPARE(bibliothek.KLTransmit(1, 0, &wort, &wert, &zahl), Status::Ok); // the first reply is fine
        if (art == QLatin1String("ports"))
            QCOMPARE(bibliothek.SearchForComPorts(ports.data(), &anzahl), qint32(Status::KeineAntwort));
        else
            QCOMPARE(bibliothek.KLTransmit(1, 0, &wort, &wert, &zahl), Status::KeineAntwort);
        QCoreApplication::processEvents();
        QCOMPARE(messages.texts(), QStringList{TextFor(535).arg(QStringLiteral("test.so"))});
        QCOMPARE(bibliothek.KLReadID(0), qint32(Status::KeineAntwort));
        quint8 puffer[BusLibrary::BufferSize] = {'x', 0};
        bibliothek.GetType(0, puffer);
        QCOMPARE(puffer[0], quint8(0));
        QVERIFY(bibliothek.ConvertIntsToFloat(0x4000, 0, nullptr) < 0);
        QCoreApplication::processEvents();
        QCOMPARE(messages.texts().size(), 1);
    }

    // The library's start: a library that does not load or lacks a function is named, as in the program.
    void startFailures() {
        ScriptedMessages messages;
        QString fehler;
        BridgeBusLibrary fehlt(Aufruf(QStringLiteral(KDX_BRIDGE_PATH), QStringLiteral("/nowhere/libbus.so")));
        QVERIFY(!fehlt.Starten(&fehler));
        QVERIFY2(fehler.startsWith(TextFor(530).section(QStringLiteral("%1"), 0, 0)), qPrintable(fehler));
        QVERIFY(fehler.contains(QStringLiteral("/nowhere/libbus.so")));

        // The same message as the library in the program gives.
        LoadedBusLibrary imProgramm;
        QString erwartet;
        QVERIFY(!imProgramm.Laden(QStringLiteral(KDX_INCOMPLETE_BUS_PATH), &erwartet));
        BridgeBusLibrary unvollstaendig(
            Aufruf(QStringLiteral(KDX_BRIDGE_PATH), QStringLiteral(KDX_INCOMPLETE_BUS_PATH)));
        QVERIFY(!unvollstaendig.Starten(&fehler));
        QCOMPARE(fehler, erwartet);

        BridgeBusLibrary keinProgramm(Aufruf(QStringLiteral("/nowhere/kdxbridge"), QStringLiteral("x.so")));
        QVERIFY(!keinProgramm.Starten(&fehler));
        QVERIFY(!fehler.isEmpty());
        QCOMPARE(keinProgramm.KLSysinit(0), Status::KeineAntwort);
        QVERIFY(messages.texts().size() <= 1);
    }

    // Which library runs where, and what the user is told when it cannot run.
    void planOfTheLibrary_data() {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("bruecke"); // KDX_BUS_BRIDGE
        QTest::addColumn<QString>("wine");    // KDX_WINE
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("programm"); // last word of the command, or the text number
        const auto pe = [](quint16 maschine) {
            QByteArray b(0x200, '\0');
            b[0] = 'M', b[1] = 'Z';
            b[0x3C] = char(0x80);
            b.replace(0x80, 4, QByteArray("PE\0\0", 4));
            b[0x84] = char(maschine & 0xFF), b[0x85] = char(maschine >> 8);
            return b;
        };
        const QString sh = QStringLiteral("/bin/sh");
        QTest::newRow("32-bit dll under wine")
            << "bus.dll" << pe(0x014c) << "0" << sh << 2 << "kdxbridge32.exe";
        QTest::newRow("64-bit DLL under wine")
            << "BUS.DLL" << pe(0x8664) << "0" << sh << 2 << "kdxbridge64.exe";
        QTest::newRow("ARM dll") << "bus.dll" << pe(0x01c4) << "0" << sh << -1 << "538";
        QTest::newRow("dll that is no PE file")
            << "bus.dll" << QByteArray(300, 'x') << "0" << sh << -1 << "538";
        QTest::newRow("no wine") << "bus.dll" << pe(0x014c) << "0"
                                 << "/nowhere/wine" << -1 << "536";
        QTest::newRow("chroot command line") << "bus.dll" << pe(0x014c) << "0"
                                             << "/bin/sh -c wine" << 2 << "kdxbridge32.exe";
        QTest::newRow("shared library in the program")
            << "libbus.so" << QByteArray("x") << "0" << sh << 0 << "";
        QTest::newRow("shared library in the bridge")
            << "libbus.so" << QByteArray("x") << "1" << sh << 1 << "kdxbridge";
        QTest::newRow("neither") << "bus.txt" << QByteArray("x") << "1" << sh << -1 << "538";
    }
    void planOfTheLibrary() {
        QFETCH(QString, datei);
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, bruecke);
        QFETCH(QString, wine);
        QFETCH(int, art);
        QFETCH(QString, programm);
        TemporarySettings settings;
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(datei);
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        f.close();
        // Every bridge "exists" in the folder the plan is pointed at.
        for (const char* name : {"kdxbridge", "kdxbridge32.exe", "kdxbridge64.exe"}) {
            QFile b(ordner.filePath(QLatin1String(name)));
            QVERIFY(b.open(QIODevice::WriteOnly));
        }
        qputenv("KDX_BRIDGE_DIR", ordner.path().toLocal8Bit());
        qputenv("KDX_BUS_BRIDGE", bruecke.toLatin1());
        qputenv("KDX_WINE", wine.toLocal8Bit());
        const BusPlan plan = PlaneBus(pfad);
        qunsetenv("KDX_BRIDGE_DIR");
        qunsetenv("KDX_BUS_BRIDGE");
        qunsetenv("KDX_WINE");
        if (art < 0) {
            QVERIFY2(plan.fehler.startsWith(TextFor(programm.toInt()).section(QStringLiteral("%1"), 0, 0)),
                     qPrintable(plan.fehler));
            QVERIFY(plan.fehler.contains(pfad));
            return;
        }
        QVERIFY2(plan.fehler.isEmpty(), qPrintable(plan.fehler));
        QCOMPARE(int(plan.art), art);
        if (art == 0)
            return;
        const QStringList befehl = QStringList{plan.aufruf.programm} + plan.aufruf.argumente;
        QVERIFY2(befehl.last().endsWith(QLatin1Char('/') + programm),
                 qPrintable(befehl.join(QLatin1Char(' '))));
        QCOMPARE(plan.aufruf.wine, art == 2);
        if (art == 2) {
            QCOMPARE(plan.aufruf.programm, QStringLiteral("/bin/sh"));
            QVERIFY(plan.aufruf.bibliothek.startsWith(QStringLiteral("Z:\\")));
            QVERIFY(plan.aufruf.bibliothek.endsWith(QLatin1Char('\\') + datei));
            QCOMPARE(plan.aufruf.startFrist, 60.0); // the first start under wine prepares its prefix
        } else {
            QCOMPARE(plan.aufruf.startFrist, 10.0);
        }
        QCOMPARE(plan.aufruf.rufFrist, 10.0);
    }

    // The deadlines come from section Interface; what is no positive number keeps the default.
    void deadlinesFromTheSettings() {
        TemporarySettings settings;
        Einstellungen::SchreibeText(Produktname(), QStringLiteral("Interface"), QStringLiteral("CallTimeout"),
                                    QStringLiteral("2.5"));
        Einstellungen::SchreibeText(Produktname(), QStringLiteral("Interface"),
                                    QStringLiteral("LongCallTimeout"), QStringLiteral("-1"));
        Einstellungen::SchreibeText(Produktname(), QStringLiteral("Interface"), QStringLiteral("BusBridge"),
                                    QStringLiteral("1"));
        qputenv("KDX_BRIDGE_DIR", QByteArray(KDX_BRIDGE_DIR));
        const BusPlan plan = PlaneBus(qEnvironmentVariable("KDX_BUS_SIM_PATH"));
        qunsetenv("KDX_BRIDGE_DIR");
        QCOMPARE(int(plan.art), int(Laufart::Bruecke));
        QCOMPARE(plan.aufruf.rufFrist, 2.5);
        QCOMPARE(plan.aufruf.langeFrist, 60.0);
    }

    // The bridge looks each function up by its plain name, then _Name@N, then Name@N.
    void lookupOrderOfTheNames_data() {
        QTest::addColumn<int>("funktion");
        QTest::addColumn<QStringList>("namen");
        QTest::newRow("KLTransmit") << int(KDXB_KLTransmit)
                                    << QStringList{"KLTransmit", "_KLTransmit@20", "KLTransmit@20"};
        QTest::newRow("KLCloseCom") << int(KDXB_KLCloseCom)
                                    << QStringList{"KLCloseCom", "_KLCloseCom@0", "KLCloseCom@0"};
        QTest::newRow("GetErrorMessageFL (a Double)")
            << int(KDXB_GetErrorMessageFL)
            << QStringList{"GetErrorMessageFL", "_GetErrorMessageFL@12", "GetErrorMessageFL@12"};
        QTest::newRow("ConvertIntsToFloat (16-bit words take 4 bytes)")
            << int(KDXB_ConvertIntsToFloat)
            << QStringList{"ConvertIntsToFloat", "_ConvertIntsToFloat@12", "ConvertIntsToFloat@12"};
        QTest::newRow("KLOpenCom") << int(KDXB_KLOpenCom)
                                   << QStringList{"KLOpenCom", "_KLOpenCom@12", "KLOpenCom@12"};
    }
    void lookupOrderOfTheNames() {
        QFETCH(int, funktion);
        QFETCH(QStringList, namen);
        QStringList gefunden;
        char name[64];
        for (int k = 0;
             kdxb_namensvariante(name, sizeof name, kdxb_namen[funktion], kdxb_argumentbytes[funktion], k);
             ++k)
            gefunden << QString::fromLatin1(name);
        QCOMPARE(gefunden, namen);
        QVERIFY(!kdxb_namensvariante(name, 8, kdxb_namen[funktion], kdxb_argumentbytes[funktion],
                                     1)); // does not fit
    }
};

QTEST_MAIN(tst_Bridge)
#include "tst_bridge.moc"
