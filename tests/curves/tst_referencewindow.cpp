// The resistance reading in its instrument window: during the 9-second wait the main window's
// timer polls the other instruments, never this one, and user input does not reach the page.
#include "../window/WindowTestSupport.h"

#include "base/Clock.h"
#include "bus/RequestCodes.h"
#include "curves/resistance/ResistanceCurvePage.h"
#include "sim/SimThermometer.h"
#include "window/model/FamilyTable.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>

namespace {

// A program clock that runs twenty times as fast as the real one, waiting as the program's does
// (events served, no busy loop), so the polling timer really fires during the wait.
class SchnelleUhr : public Clock {
public:
    // Program time runs Faktor ms per real ms, so the page's 9000 ms wait takes about 450 ms of
    // real time.
    static constexpr int Faktor = 20;
    SchnelleUhr() { echt.start(); }
    // Starts at 1000 and advances Faktor ms for each real millisecond. It shares the elapsed timer
    // with now(), so both clocks move together.
    qint64 tickMs() override { return 1000 + echt.elapsed() * Faktor; }
    // Anchored at the fixed start value in beginn and advanced by the same scaled elapsed time as
    // tickMs().
    QDateTime now() override { return beginn.addMSecs(echt.elapsed() * Faktor); }
    // Each pass runs a nested event loop that a single-shot timer quits after the remaining
    // program time divided by Faktor, at least 1 ms. Integer division can stop the loop a little
    // early, so the while condition checks again. Example: 9000 ms left gives a 450 ms timer; 30
    // ms left gives 30/20 = 1 ms, which is 20 program ms, so one more short pass follows.
    void wait(qint64 ms) override {
        const qint64 ende = tickMs() + ms;
        while (tickMs() < ende) {
            QEventLoop schleife;
            // PreciseTimer keeps the short real intervals close to their requested length. The
            // timer has the nested loop as its context, so it cannot quit a later loop.
            QTimer::singleShot(int(qMax<qint64>(1, (ende - tickMs()) / Faktor)), Qt::PreciseTimer, &schleife,
                               &QEventLoop::quit);
            // EingabeGesperrt() decides which events the nested loop serves: all events when it
            // returns true, otherwise user input stays queued and only timers and other events
            // run.
            schleife.exec(EingabeGesperrt() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        }
    }

private:
    QElapsedTimer echt;
    QDateTime beginn{QDate(2026, 3, 5), QTime(12, 0)};
};

// Press and release are posted, not sent, so they wait in the queue until an event loop serves
// user input. That is how the test finds out whether the wait passes input through.
void Klicken(QWidget* knopf) {
    const QPoint mitte = knopf->rect().center();
    QCoreApplication::postEvent(knopf,
                                new QMouseEvent(QEvent::MouseButtonPress, mitte, knopf->mapToGlobal(mitte),
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(knopf,
                                new QMouseEvent(QEvent::MouseButtonRelease, mitte, knopf->mapToGlobal(mitte),
                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

} // namespace

// Runs one real page read on instrument 1 while the main window's timer keeps polling, and
// inspects the simulated bus log afterwards.
class ReferenceWindowTest : public QObject {
    Q_OBJECT
private slots:
    void timerSkipsTheInstrumentDuringTheWait() {
        WindowBench bench;
        // Instrument 1 is the resistance thermometer under test. Instrument 5, added below, gives
        // the timer a second instrument to poll.
        SimInstrument t;
        t.baseAddress = 1;
        t.identity = 0x32500000;
        t.parameters[0] = 4;
        PutUserCurve(t, 0.05, QDateTime(QDate(2026, 1, 24), QTime(9, 30)));
        t.channels[0].offset.value = 0.0;
        t.channels[0].scale.value = 0.0;
        t.resistanceSensor = true;
        // The resistance read back later must show this value with five decimals, "110.05000".
        t.sensorOhm = 110.05;
        bench.sim.bus.addInstrument(t);
        bench.Instrument(5, 0x34100000);
        frm_KDX* w = bench.Oeffne(1, QStringLiteral("A"));
        bench.Oeffne(5, QStringLiteral("B"));
        auto* s = dynamic_cast<ResistanceCurvePage*>(w->SeiteBei(Seite::Userkurve));
        QVERIFY(s);
        w->Register->setCurrentIndex(Seite::Userkurve);
        // The read button must be usable before the test relies on clicking it.
        QVERIFY(s->btn_41ReadR->isEnabled());
        s->txb_41akt_Tsoll->setText(QStringLiteral("25"));

        SchnelleUhr uhr;
        // The page waits on the program clock, so the fast clock is installed for the read. The
        // scope guard restores the bench clock even when a QVERIFY returns early.
        SetzeUhr(&uhr);
        const auto zurueck = qScopeGuard([&bench] { SetzeUhr(&bench.clock); });
        bench.sim.bus.clearLog();
        // 40 ms real is about 800 program ms. The roughly 450 ms real wait therefore allows around
        // eleven timer ticks, and the test later asks for more than two polls of instrument 5.
        bench.mdi->Timer()->setInterval(40);
        bench.mdi->Timer()->start();
        bool geklickt = false;
        // Only the timer talks to address 5 during the read. The first such request therefore
        // happens inside the wait, and the click on the reference button is queued at that moment,
        // just once.
        bench.sim.bus.onRequest = [&](const SimBus::LogEntry& e) {
            if (!geklickt && e.address == 5) {
                geklickt = true;
                Klicken(s->btn_41GetRef);
            }
        };
        // click() returns only after the whole read, including the clock's wait. The hook and the
        // timer are switched off right after it.
        s->btn_41ReadR->click();
        bench.sim.bus.onRequest = nullptr;
        bench.mdi->Timer()->stop();
        // Delivers whatever is still queued before the checks run.
        QCoreApplication::processEvents();

        QVERIFY(bench.messages.messages.isEmpty());
        QCOMPARE(s->lbl_41Res->text(), QStringLiteral("110.05000"));
        // The click during the wait was dropped: no reference.
        QVERIFY(geklickt);
        QCOMPARE(s->grd_41Regression->rowCount(), 0);
        const auto log = bench.sim.bus.log();
        // Keeps the last index of each kind: the write that starts the measurement and the read of
        // the result's first half.
        qsizetype ausloeser = -1, erste = -1;
        for (qsizetype k = 0; k < log.size(); ++k) {
            if (log[k].address != 1 || log[k].code != Anfrage::Parameter)
                continue;
            if (qRound(log[k].valueIn) ==
                Parameterzugriff::WiderstandMessenNummer + Parameterzugriff::Schreiben)
                ausloeser = k;
            else if (qRound(log[k].valueIn) == Parameterzugriff::WiderstandErsteHaelfte)
                erste = k;
        }
        // The result must be read after the trigger.
        QVERIFY(ausloeser >= 0 && erste > ausloeser);
        // At least 9000 program ms lie between trigger and result.
        QVERIFY(log[erste].tickMs - log[ausloeser].tickMs >= 9000);
        int anB = 0;
        // No request in between may go to instrument 1. The count of requests to instrument 5
        // proves that the timer kept running during the wait.
        for (qsizetype k = ausloeser + 1; k < erste; ++k) {
            QVERIFY2(log[k].address != 1, "polled during the wait");
            anB += log[k].address == 5;
        }
        QVERIFY(anB > 2);
    }
};

QTEST_MAIN(ReferenceWindowTest)
#include "tst_referencewindow.moc"
