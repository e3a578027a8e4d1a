// The 64-bit Windows bridge under wine64 with the test library built as a 64-bit DLL: a search
// and a window load call and answer exactly as the same library does in the program, and a crash
// at call k gives the one message at once. Runs once per test run (not in the second bus mode).
#include "BridgeTestSupport.h"

#include "bus/BibliotheksWahl.h"
#include "bus/LoadedBusLibrary.h"

#include <QTest>

namespace {
QStringList SucheUndLaden(BusLibrary& bibliothek, QStringList* meldungen) {
    BusBench b(bibliothek);
    b.Suche(true);
    RunTick(*b.mdi);
    *meldungen = b.messages.texts();
    return b.mitschnitt.zeilen;
}

// The test DLL: the 64-bit one, or the one KDX_WINE_TEST_DLL names (the 32-bit run in a chroot,
// scripts/test-bridge32.sh, with KDX_WINE_TEST_BRIDGE=kdxbridge32.exe).
QString Dll() {
    return qEnvironmentVariableIsEmpty("KDX_WINE_TEST_DLL") ? QStringLiteral(KDX_FAULT_DLL64)
                                                            : qEnvironmentVariable("KDX_WINE_TEST_DLL");
}
QString Bruecke() {
    return qEnvironmentVariableIsEmpty("KDX_WINE_TEST_BRIDGE") ? QStringLiteral("kdxbridge64.exe")
                                                               : qEnvironmentVariable("KDX_WINE_TEST_BRIDGE");
}

// The plan the program makes for the DLL: the bridge under wine.
BusPlan Plan() {
    qputenv("KDX_BRIDGE_DIR", QByteArray(KDX_BRIDGE_DIR));
    BusPlan plan = PlaneBus(Dll());
    qunsetenv("KDX_BRIDGE_DIR");
    return plan;
}
} // namespace

class tst_WineBridge : public QObject {
    Q_OBJECT
private slots:
    void init() {
        LanguageOffset = 2000;
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    }

    void searchAndWindowLoadAsInTheProgram() {
        TemporarySettings settings;
        const BusPlan plan = Plan();
        QVERIFY2(plan.fehler.isEmpty(), qPrintable(plan.fehler));
        QCOMPARE(int(plan.art), int(Laufart::BrueckeWine));
        QVERIFY(plan.aufruf.argumente.last().endsWith(Bruecke()));

        QStringList imProgramm, unterWine, meldungenImProgramm, meldungenUnterWine;
        {
            LoadedBusLibrary geladen;
            QString fehler;
            QVERIFY2(geladen.Laden(QStringLiteral(KDX_FAULT_BUS_PATH), &fehler), qPrintable(fehler));
            imProgramm = SucheUndLaden(geladen, &meldungenImProgramm);
        }
        {
            QString fehler;
            std::unique_ptr<BusLibrary> bruecke = LadeBus(Dll(), plan, &fehler);
            QVERIFY2(bruecke && BusStarten(*bruecke, &fehler), qPrintable(fehler));
            unterWine = SucheUndLaden(*bruecke, &meldungenUnterWine);
        }
        QVERIFY(imProgramm.size() > 10);
        for (int i = 0; i < qMin(imProgramm.size(), unterWine.size()); ++i)
            QCOMPARE(unterWine[i], imProgramm[i]);
        QCOMPARE(unterWine.size(), imProgramm.size());
        QCOMPARE(meldungenUnterWine, meldungenImProgramm);
    }

    void crashAtCallKGivesOneMessage() {
        TemporarySettings settings;
        const BusPlan plan = Plan();
        qputenv("KDX_FAULT", "crash");
        qputenv("KDX_FAULT_AT", "4"); // during the search
        QString fehler;
        std::unique_ptr<BusLibrary> bruecke = LadeBus(Dll(), plan, &fehler);
        const bool gestartet = bruecke && BusStarten(*bruecke, &fehler);
        qunsetenv("KDX_FAULT");
        qunsetenv("KDX_FAULT_AT");
        QVERIFY2(gestartet, qPrintable(fehler));
        BusBench b(*bruecke);
        QVERIFY(b.Suche(false) <= 0); // nothing found, or the scan's "no answer"
        int bruecken = 0;
        for (const QString& t : b.messages.texts())
            bruecken += t.contains(Dll()) ? 1 : 0;
        QCOMPARE(bruecken, 1);
        // Ended by the fault, not by the deadline.
        QVERIFY2(!b.messages.contains(TextFor(534).section(QStringLiteral("%1"), 1, 1).left(20)),
                 qPrintable(b.messages.texts().join(QLatin1Char('\n'))));
        QVERIFY(b.messages.texts().first().contains(Dll()));
    }
};

QTEST_MAIN(tst_WineBridge)
#include "wine_bridge.moc"
