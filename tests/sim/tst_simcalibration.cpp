// The calibration meters' two views of request 248.
#include "TestBench.h"

#include "bus/RequestCodes.h"
#include "sim/SimBus.h"

#include <QTest>

// Checks request 248 of a simulated calibration meter. Parameter 0 selects the view, and the next
// request answers according to that view.
class SimCalibrationTest : public QObject {
    Q_OBJECT
private slots:
    // Each request answers in the view parameter 0 selects; "Double/value" writes, "Double" reads.
    void views_data() {
        // "ansicht" is the view written first, "doppel" and "wert" are the double and integer
        // arguments of the second request, "status" is its expected status, and "antwort" is the
        // integer it gets back.
        QTest::addColumn<int>("ansicht");
        QTest::addColumn<int>("doppel");
        QTest::addColumn<int>("wert");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("antwort");
        QTest::newRow("interval") << 0 << 2 << 0 << 0 << 90;
        QTest::newRow("interval written") << 0 << 258 << 120 << 0 << 120;
        // A write of 400 exceeds maxInterval 365. It is applied as 365 and answered -44.
        QTest::newRow("interval clamped") << 0 << 258 << 400 << -44 << 365;
        // A request that the view does not cover answers -38. On a read the integer comes back as
        // 0; on a write it keeps the value sent.
        QTest::newRow("other read in view 0") << 0 << 1 << 0 << -38 << 0;
        QTest::newRow("other write in view 0") << 0 << 259 << 5 << -38 << 5;
        QTest::newRow("count") << 2 << 1 << 0 << 0 << 2;
        QTest::newRow("history value") << 2 << 2 << 0 << 0 << 17;
        QTest::newRow("record 2 field 5") << 2 << 15 << 0 << 0 << 65516;
        QTest::newRow("past the records") << 2 << 19 << 0 << 0 << 0;
        QTest::newRow("write in view 2") << 2 << 258 << 30 << -38 << 30;
    }
    void views() {
        QFETCH(int, ansicht);
        QFETCH(int, doppel);
        QFETCH(int, wert);
        QFETCH(int, status);
        QFETCH(int, antwort);
        SimFixture sim;
        SimInstrument i;
        SimCalibration& c = i.calibration.emplace();
        c.interval = 90;
        c.maxInterval = 365;
        c.historyValue = 17;
        c.add(QDateTime(QDate(2026, 1, 2), QTime(3, 4)), 300, 59160, 58940, 95);
        c.add(QDateTime(QDate(2026, 1, 3), QTime(0, 0)), 65516, 1, 2, 3);
        SimInstrument& g = sim.bus.addInstrument(i);
        sim.bus.KLOpenCom(1, 9600, 0);
        qint16 word = 0;
        // 256 is the write form of parameter 0, so this call selects view "ansicht".
        double d = 256;
        qint32 n = ansicht;
        QCOMPARE(sim.bus.KLTransmit(1, Anfrage::Parameter, &word, &d, &n), Status::Ok);
        d = doppel;
        n = wert;
        QCOMPARE(int(sim.bus.KLTransmit(1, Anfrage::Parameter, &word, &d, &n)), status);
        QCOMPARE(n, antwort);
        // The interval changes only through a write (258) in view 0. Every other row leaves it at
        // 90.
        QCOMPARE(g.calibration->interval, doppel == 258 && ansicht == 0 ? antwort : 90);
        // The first record's date words: minutes of the day, days since 1 January 2000.
        QCOMPARE(g.calibration->records[0][0], quint16(3 * 60 + 4));
        QCOMPARE(g.calibration->records[0][1], quint16(QDate(2000, 1, 1).daysTo(QDate(2026, 1, 2))));
    }
};

QTEST_GUILESS_MAIN(SimCalibrationTest)
#include "tst_simcalibration.moc"
