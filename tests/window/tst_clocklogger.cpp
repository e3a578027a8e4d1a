// The clock panel and the logger state of an instrument window, and the timer's visits.
#include "WindowTestSupport.h"

#include "base/Globales.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/RequestCodes.h"
#include "window/BusTransfer.h"
#include "window/ClockPanel.h"
#include "window/LoggerState.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
// Converts a date and time to the day-based number that the simulated instrument keeps its record
// times in and that the bus carries for the clock. The tests can then set and compare logger times
// in the same unit the window reads.
double Tage(const QDateTime& zeit) {
    return DatumZuTagen(zeit);
}

// Sets up the instrument at base address 5 with its logger switched on and a 60 s cycle. The last
// record is at 12:03:00. It returns the instrument by reference so a test can still change
// loggerOn, records or forced statuses after the call.
SimInstrument& MitLogger(WindowBench& bench, bool zyklisch, qint32 datensaetze, qint32 zustand) {
    SimInstrument& i = bench.Instrument(5);
    i.hasLogger = true;
    i.loggerOn = true;
    i.loggerCyclic = zyklisch;
    i.cycleSeconds = 60;
    i.records = datensaetze;
    i.loggerState = zustand;
    i.lastRecord = Tage(QDateTime(QDate(2026, 3, 5), QTime(12, 3, 0)));
    return i;
}

// Requests of the full logger read (item 50 of request 32) in the log.
int Loggerlesungen(const SimBus& bus) {
    int n = 0;
    for (const SimBus::LogEntry& e : bus.requests(Anfrage::KonfigLesen)) {
        // Only this item marks a read of the whole logger state; other configuration reads in the
        // log are not counted.
        if (e.valueIn == KonfigItem::LoggerEin)
            ++n;
    }
    return n;
}
} // namespace

class tst_ClockLogger : public QObject {
    Q_OBJECT
private slots:
    void cyclicLoggerTimes() {
        WindowBench bench;
        MitLogger(bench, true, 3, 1);
        frm_KDX* w = bench.Oeffne(5);
        QCOMPARE(w->Info_Datensaetze(), 3);
        QVERIFY(w->IsLogger());
        QVERIFY(w->IsAktiv());
        QVERIFY(w->LoggerZyklisch());
        QCOMPARE(w->LoggerZykluszeit(), 60);
        QVERIFY(!w->LoggerDeaktiviert());
        // A cyclic logger's first record is found from the last one, the record count and the
        // cycle: 12:03:00 minus (3 − 1) × 60 s gives 12:01:00.
        QCOMPARE(TageZuDatum(w->logger.ErsterDatensatz).time(), QTime(12, 1, 0));
        QCOMPARE(TageZuDatum(w->logger.LetzterDatensatz).time(), QTime(12, 3, 0));
    }

    void emptyCyclicLoggerKeepsTimes() {
        WindowBench bench;
        MitLogger(bench, true, 0, 1);
        frm_KDX* w = bench.Oeffne(5);
        QCOMPARE(w->Info_Datensaetze(), 0);
        QCOMPARE(w->logger.ErsterDatensatz, 0.0);
        QCOMPARE(w->logger.LetzterDatensatz, 0.0);
        // With no records, both times stay 0.0 and the window never asks the instrument for its
        // last record.
        QVERIFY(bench.sim.bus.requests(Anfrage::LoggerLetzterDatensatz).isEmpty());
    }

    void loggerStates_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("recording");
        // Only state 2 with the logger on counts as recording. States 7 and 0 do not, and a logger
        // that is off counts as deactivated even in state 2.
        QTest::newRow("state 7 halted") << 7 << true << false;
        QTest::newRow("state 0 stopped") << 0 << true << false;
        QTest::newRow("state 2 recording") << 2 << true << true;
        QTest::newRow("logger off") << 2 << false << false;
    }
    void loggerStates() {
        QFETCH(int, state);
        QFETCH(bool, on);
        QFETCH(bool, recording);
        WindowBench bench;
        SimInstrument& i = MitLogger(bench, true, 3, state);
        // Changed before the window opens, so the first reading already sees the logger off.
        i.loggerOn = on;
        frm_KDX* w = bench.Oeffne(5);
        QCOMPARE(w->IsAktiv(), recording);
        QCOMPARE(w->LoggerDeaktiviert(), !on);
        QVERIFY(w->IsLogger());
    }

    void manualLoggerTimes() {
        WindowBench bench;
        SimInstrument& i = MitLogger(bench, false, 0, 1);
        const double erster = Tage(QDateTime(QDate(2026, 3, 1), QTime(8, 0, 0)));
        const double letzter = Tage(QDateTime(QDate(2026, 3, 4), QTime(17, 30, 0)));
        // Record times are given one by one here: the window must take the first and the last of
        // them, not derive a span from a cycle.
        i.manualRecordTimes = {erster, erster + 1.0, letzter};
        i.records = 3;
        frm_KDX* w = bench.Oeffne(5);
        // The count a manual logger uses is the one the clock readings found.
        w->felder.Info_Datensaetze = 3;
        w->LeseLoggerzustand();
        QCOMPARE(w->logger.ErsterDatensatz, erster);
        QCOMPARE(w->logger.LetzterDatensatz, letzter);
        QVERIFY(!w->LoggerZyklisch());
    }

    void noLogger() {
        WindowBench bench;
        bench.Instrument(5);
        frm_KDX* w = bench.Oeffne(5);
        QVERIFY(!w->IsLogger());
        QVERIFY(!w->CheckLoggerDaten());
        QVERIFY(!w->felder.LoggerHatDaten);
    }

    void checkLoggerDataGuard() {
        WindowBench bench;
        SimInstrument& i = MitLogger(bench, true, 3, 1);
        frm_KDX* w = bench.Oeffne(5);
        // The guard reports data whenever the instrument has records, whatever count the fields
        // hold.
        w->felder.Info_Datensaetze = 99;
        QVERIFY(w->CheckLoggerDaten());
        QVERIFY(w->felder.LoggerHatDaten);
        QCOMPARE(w->Info_Datensaetze(), 99); // the guard leaves the count alone
        // With no records on the instrument the guard fails. The free function gives the same
        // answer as the window's method.
        i.records = 0;
        QVERIFY(!CheckLoggerDaten(w->felder));
        // A failing count request also fails the guard, even with records present.
        i.forcedStatus[Anfrage::LoggerDatensaetze] = -5;
        i.records = 4;
        QVERIFY(!w->CheckLoggerDaten());
    }

    void clockShowsInstrumentTime() {
        // German long times carry the time zone: a text wider than the empty label was.
        LocaleGuard deutsch(QLocale(QLocale::German, QLocale::Germany));
        WindowBench bench;
        SimInstrument& i = bench.Instrument(5);
        // One hour ahead: the label must show the bench's time plus 3600 s, not the computer's
        // time.
        i.clockOffsetSeconds = 3600;
        frm_KDX* w = bench.Oeffne(5);
        QVERIFY(w->LeseEchtzeit());
        QCOMPARE(w->pic_Echtzeit->lbl_KDXZeit->text(), ZeitText(bench.clock.current.addSecs(3600)));
        QVERIFY(w->pic_Echtzeit->btn_Gleichsetzen->isVisibleTo(w));
        QVERIFY(w->pic_Echtzeit->isVisibleTo(w));
        // The panels were sized before the first reading: the whole time must still fit.
        QLabel* zeit = w->pic_Echtzeit->lbl_KDXZeit;
        // Lets the layout take the new, longer text before the widths are checked.
        QCoreApplication::processEvents();
        QVERIFY(w->pic_Echtzeit->width() >= w->pic_Echtzeit->ZeitRechterRand());
        QVERIFY(zeit->width() >= zeit->sizeHint().width());
    }

    void noClock() {
        WindowBench bench;
        bench.Instrument(5).hasClock = false;
        frm_KDX* w = bench.Oeffne(5);
        QVERIFY(w->LeseEchtzeit());
        // Without a clock the panel shows text 705 and hides the button for setting the clock.
        QCOMPARE(w->pic_Echtzeit->lbl_KDXZeit->text(), TextFor(705));
        QVERIFY(!w->pic_Echtzeit->btn_Gleichsetzen->isVisibleTo(w));
    }

    void clockErrors_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("lost");
        // Statuses −23 and −22 count as a lost instrument. Any other error such as −40 is shown in
        // the panel and nothing more.
        QTest::newRow("-23 lost") << -23 << true;
        QTest::newRow("-22 lost") << -22 << true;
        QTest::newRow("-40 other error") << -40 << false;
    }
    void clockErrors() {
        QFETCH(int, status);
        QFETCH(bool, lost);
        WindowBench bench;
        SimInstrument& i = MitLogger(bench, true, 3, 1);
        frm_KDX* w = bench.Oeffne(5, QStringLiteral("clock"));
        // Taken after opening, so only the reads caused by the failing clock reading are counted.
        const int vorher = Loggerlesungen(bench.sim.bus);
        i.clockStatus = static_cast<qint16>(status);
        // A lost instrument makes the reading fail with message 703, titled with the window's
        // caption and carrying the exclamation icon. Another error still counts as a reading, and
        // the logger state is read once more.
        QCOMPARE(w->LeseEchtzeit(), !lost);
        if (lost) {
            QCOMPARE(bench.messages.texts(), QStringList{TextFor(703)});
            QCOMPARE(bench.messages.messages[0].title, QStringLiteral("clock"));
            QCOMPARE(bench.messages.messages[0].icon, MeldungSymbol::Ausruf);
        } else {
            QVERIFY(bench.messages.messages.isEmpty());
            QCOMPARE(w->pic_Echtzeit->lbl_KDXZeit->text(), Fehlerpraefix + QString::number(status));
            QCOMPARE(Loggerlesungen(bench.sim.bus), vorher + 1);
        }
    }

    void cadenceOfCountAndLoggerState() {
        WindowBench bench;
        SimInstrument& i = MitLogger(bench, true, 3, 1);
        frm_KDX* w = bench.Oeffne(5);
        bench.sim.bus.clearLog();
        QList<int> zaehlungen;
        QList<int> lesungen;
        for (int tick = 1; tick <= 7; ++tick) {
            QVERIFY(w->LeseEchtzeit());
            zaehlungen << int(bench.sim.bus.requests(Anfrage::LoggerDatensaetze).size());
            lesungen << Loggerlesungen(bench.sim.bus);
        }
        // The record count on readings 2, 4 and 6; the whole state on the seventh.
        QCOMPARE(zaehlungen, (QList<int>{0, 1, 1, 2, 2, 3, 4}));
        QCOMPARE(lesungen, (QList<int>{0, 0, 0, 0, 0, 0, 1}));
        // After the seventh reading the counter is back at zero, so the cycle starts over.
        QCOMPARE(w->logger.Taktzaehler, 0);

        // A changed count reads the state at once.
        i.records = 5;
        // The eighth reading reads no count. The ninth reads it, finds 5 where 3 was, and reads
        // the whole state at once rather than at the next seventh reading.
        QVERIFY(w->LeseEchtzeit());
        QVERIFY(w->LeseEchtzeit());
        QCOMPARE(Loggerlesungen(bench.sim.bus), 2);
        QCOMPARE(w->Info_Datensaetze(), 5);
    }

    void setClockToComputerTime() {
        WindowBench bench;
        SimInstrument& i = bench.Instrument(5);
        // Two hours behind. One click must send exactly one set request carrying the bench's time,
        // after which the offset is below a second.
        i.clockOffsetSeconds = -7200;
        frm_KDX* w = bench.Oeffne(5, QStringLiteral("set"));
        QTest::mouseClick(w->pic_Echtzeit->btn_Gleichsetzen, Qt::LeftButton);
        const auto gestellt = bench.sim.bus.requestsTo(5, Anfrage::UhrStellen);
        QCOMPARE(gestellt.size(), 1);
        QCOMPARE(gestellt[0].valueIn, DatumZuTagen(bench.clock.current));
        QVERIFY(qAbs(i.clockOffsetSeconds) < 1.0);

        // A forced error on setting the clock shows that error's text, titled with the window's
        // caption.
        i.forcedStatus[Anfrage::UhrStellen] = -38;
        QTest::mouseClick(w->pic_Echtzeit->btn_Gleichsetzen, Qt::LeftButton);
        QCOMPARE(bench.messages.texts(), QStringList{FehlerText(-38)});
        QCOMPARE(bench.messages.messages[0].title, QStringLiteral("set"));
    }

    void timerClosesLostInstrument() {
        WindowBench bench;
        bench.Instrument(5);
        frm_KDX* w = bench.Oeffne(5, QStringLiteral("lost"));
        // Button 7 stays disabled while a window is open and becomes enabled once the lost window
        // has closed the port.
        QVERIFY(!bench.mdi->KnopfAktiv(7));
        RunTick(*bench.mdi);
        QVERIFY(bench.messages.messages.isEmpty());
        QVERIFY(w->isVisible());

        // From here the instrument stays silent. One tick must show message 703 once, hide and
        // mark the window closed, and close the port.
        bench.sim.bus.instrumentAtBase(5)->answering = false;
        RunTick(*bench.mdi);
        QCOMPARE(bench.messages.texts(), QStringList{TextFor(703)});
        QVERIFY(!w->isVisible());
        QVERIFY(KDXZustand[w->MyIndex()].Geschlossen);
        QVERIFY(!bench.sim.bus.isOpen());
        QVERIFY(bench.mdi->KnopfAktiv(7));
        // Nothing more to poll.
        RunTick(*bench.mdi);
        // The closed window is not polled again, so no second message appears.
        QCOMPARE(bench.messages.messages.size(), 1);
    }

    void timerSkipsBusyWindow() {
        WindowBench bench;
        bench.Instrument(5);
        frm_KDX* w = bench.Oeffne(5);
        bench.sim.bus.clearLog();
        {
            // While a transfer is open the window counts as busy. The tick skips it and sends
            // nothing at all, and after the transfer the next tick reads its clock once.
            BusTransfer transfer(w->felder, {});
            QVERIFY(w->LesenAktiv());
            RunTick(*bench.mdi);
            QVERIFY(bench.sim.bus.log().isEmpty());
        }
        RunTick(*bench.mdi);
        QCOMPARE(bench.sim.bus.requests(Anfrage::UhrLesen).size(), 1);
    }
};

QTEST_MAIN(tst_ClockLogger)
#include "tst_clocklogger.moc"
