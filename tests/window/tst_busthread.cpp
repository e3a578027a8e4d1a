// The bus thread: one thread makes every library call in the order the procedures ask; polling
// never holds the user, and a user's procedure goes right after the exchange in flight.
#include "WindowTestSupport.h"

#include "bus/BusFaden.h"
#include "bus/CurrentBus.h"
#include "bus/RequestCodes.h"
#include "window/ClockPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

namespace {

// Forwards to the simulator and notes which thread made each call, in order.
class Zeuge : public BusLibrary {
public:
    // Wraps another BusLibrary without owning it, so the wrapped bus must outlive this object.
    explicit Zeuge(BusLibrary& b) : bus(b) {}
    struct Aufruf {
        QString name;
        QThread* faden;
    };
    // Returns a copy taken under the lock, because the bus thread may still be appending.
    QList<Aufruf> aufrufe() const {
        QMutexLocker lock(&sperre);
        return liste;
    }

    // N always returns 0, and the comma operator discards that value, so each override records its
    // name first and then returns the wrapped call's result.
    qint32 KLOpenCom(qint32 p, qint32 s, qint32 m) override { return N("open"), bus.KLOpenCom(p, s, m); }
    void KLCloseCom() override { N("close"), bus.KLCloseCom(); }
    qint16 KLSysinit(qint32 f) override { return N("sysinit"), bus.KLSysinit(f); }
    qint32 KLReadID(qint32 i) override { return N("id"), bus.KLReadID(i); }
    qint32 KLReadAddress(qint32 i) override { return N("address"), bus.KLReadAddress(i); }
    // Transmits are recorded as "address:code", for example "5:199", which is the same format
    // Anfragen builds from the simulator log.
    qint16 KLTransmit(qint32 a, qint32 c, qint16* w, double* v, qint32* n) override {
        return N(QStringLiteral("%1:%2").arg(a).arg(c)), bus.KLTransmit(a, c, w, v, n);
    }
    qint16 KLTransmitString(qint32 a, qint32 c, qint16* w, quint8* b, qint32* n) override {
        return N(QStringLiteral("%1:s%2").arg(a).arg(c)), bus.KLTransmitString(a, c, w, b, n);
    }
    // All text lookups share the single name "text", so these tests compare only transmits, open
    // and close.
    qint32 GetUnit(qint32 c, quint8* b) override { return N("text"), bus.GetUnit(c, b); }
    qint32 GetMeasurement(qint32 c, quint8* b) override { return N("text"), bus.GetMeasurement(c, b); }
    void GetType(qint32 id, quint8* b) override { N("text"), bus.GetType(id, b); }
    qint32 GetErrorMessageRet(qint32 s, quint8* b) override {
        return N("text"), bus.GetErrorMessageRet(s, b);
    }
    qint32 GetErrorMessageFL(double e, quint8* b) override { return N("text"), bus.GetErrorMessageFL(e, b); }
    qint16 GetVersionNumber() override { return N("version"), bus.GetVersionNumber(); }
    qint32 ConvertIntsToFloat(qint16 a, qint16 b, float* r) override {
        return N("convert"), bus.ConvertIntsToFloat(a, b, r);
    }
    qint32 ConvertIntsToDate(qint16 a, qint16 b, double* r) override {
        return N("convert"), bus.ConvertIntsToDate(a, b, r);
    }
    qint32 ConvertFloatToInts(float v, qint16* a, qint16* b) override {
        return N("convert"), bus.ConvertFloatToInts(v, a, b);
    }
    qint32 SearchForComPorts(qint16* p, qint32* c) override {
        return N("ports"), bus.SearchForComPorts(p, c);
    }

private:
    // Takes the lock because calls may arrive from the bus thread while the test thread reads the
    // list.
    int N(const QString& name) {
        QMutexLocker lock(&sperre);
        liste.append({name, QThread::currentThread()});
        return 0;
    }
    BusLibrary& bus;
    mutable QMutex sperre;
    QList<Aufruf> liste;
};

QStringList Namen(const QList<Zeuge::Aufruf>& aufrufe) {
    QStringList n;
    for (const auto& a : aufrufe)
        n << a.name;
    return n;
}

QStringList Anfragen(const SimBus& bus) {
    QStringList n;
    for (const SimBus::LogEntry& e : bus.log())
        n << QStringLiteral("%1:%2").arg(e.address).arg(e.code);
    return n;
}

// Serves events until the running tick is through.
void TickBeenden(MDI& mdi) {
    // Keeps processing events while it polls, and unlike RunTick it fails the test if the tick has
    // not ended within 10 s.
    QTRY_VERIFY_WITH_TIMEOUT(!mdi.TickLaeuft(), 10000);
}

// Lets the event loop run until the request just queued is on the wire.
void BisImFlug() {
    QCoreApplication::processEvents();
    // The 10 ms pause is shorter than the latencies these tests set (20 to 60 ms), so the first
    // exchange is still on the wire when the caller continues.
    QThread::msleep(10);
}

} // namespace

class tst_BusThread : public QObject {
    Q_OBJECT
private slots:
    void everyCallOnOneThreadInTheProceduresOrder() {
        WindowBench bench;
        bench.Instrument(5);
        Zeuge zeuge(bench.sim.bus);
        SetzeBus(&zeuge, QStringLiteral("witness"));
        // Declared after bench, so it restores the simulator as the bus before bench is destroyed,
        // even when a check returns early.
        const auto zurueck = qScopeGuard([&] { SetzeBus(&bench.sim.bus, QStringLiteral("test bus")); });
        // Decides the expectation checked below: with a bus thread every call comes from a thread
        // other than the test's, and without one every call comes from the test thread.
        const bool mitFaden = AktuellerBusFaden() != nullptr;

        frm_KDX* w = bench.Oeffne(5);
        // A full tick runs before the log is cleared, so the log afterwards holds only the three
        // requests made by LeseMesswerte.
        RunTick(*bench.mdi);
        bench.sim.bus.clearLog();
        QVERIFY(w->LeseMesswerte());
        const QStringList messung = Anfragen(bench.sim.bus);
        QCOMPARE(messung, QStringList({"5:199", "5:202", "5:0"}));
        w->close(); // the last window: the port closes
        QVERIFY(!bench.sim.bus.isOpen());

        const auto aufrufe = zeuge.aufrufe();
        // Confirms the close was also routed through the witness, so the thread check below covers
        // it as well.
        QVERIFY(Namen(aufrufe).contains("close"));
        QThread* erster = aufrufe.first().faden;
        for (const auto& a : aufrufe)
            QVERIFY2(a.faden == erster, qPrintable(a.name));
        QCOMPARE(erster == QThread::currentThread(), !mitFaden);
        // The witness saw the refresh in the order the simulator answered it.
        QStringList transmits;
        for (const QString& n : Namen(aufrufe)) {
            if (n.startsWith("5:"))
                transmits << n;
        }
        // Joining both lists checks that the three measurement requests appear consecutively and
        // in order within the witness's transmits.
        QVERIFY(transmits.join(',').contains(messung.join(',')));
    }

    void userProcedureGoesRightAfterTheExchangeInFlight() {
        WindowBench bench;
        bench.Instrument(5);
        frm_KDX* w = bench.Oeffne(5);
        // The latency keeps the tick's first exchange in flight long enough for the user's call to
        // be queued behind it.
        bench.sim.bus.latencyMs = 40;
        bench.sim.bus.clearLog();
        QCoreApplication::processEvents();
        bench.mdi->TimerTick();
        QVERIFY(bench.mdi->TickLaeuft()); // the tick waits for its answer without holding anyone
        BisImFlug();
        QVERIFY(w->LeseMesswerte());
        TickBeenden(*bench.mdi);
        // The record count was on the wire; the refresh follows at once, the clock only after it.
        QCOMPARE(Anfragen(bench.sim.bus), QStringList({"5:228", "5:199", "5:202", "5:0", "5:233"}));
        // The label shows the test clock's time, which proves the tick completed its clock read
        // after the refresh.
        QCOMPARE(w->pic_Echtzeit->lbl_KDXZeit->text(), ZeitText(bench.clock.current));
    }

    void keyPressDuringATickIsHandledBeforeItEnds() {
        WindowBench bench;
        for (int adresse : {1, 2, 3})
            bench.Instrument(adresse);
        for (int adresse : {1, 2, 3})
            bench.Oeffne(adresse);
        QLineEdit feld;
        feld.show();
        bool tickLiefNoch = false;
        // Records whether the tick was still running at the moment the key was handled.
        connect(&feld, &QLineEdit::textChanged, [&] { tickLiefNoch = bench.mdi->TickLaeuft(); });
        bench.sim.bus.latencyMs = 60;
        QCoreApplication::processEvents();
        bench.mdi->TimerTick();
        // The key is only posted, so it is handled while TickBeenden processes events during the
        // slow tick.
        QCoreApplication::postEvent(&feld, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
        TickBeenden(*bench.mdi);
        QCOMPARE(feld.text(), QString("a"));
        QVERIFY(tickLiefNoch);
        // Three windows give three clock reads, one each, which shows the key did not cut the tick
        // short.
        QCOMPARE(bench.sim.bus.requests(Anfrage::UhrLesen).size(), 3);
    }

    // Without the bus thread a tick's requests go from the event loop, one per turn, in the
    // tick's order: the interface is served between any two of them.
    void tickRequestsGoOnePerTurnOfTheEventLoop() {
        WindowBench bench;
        for (int adresse : {1, 2})
            bench.Instrument(adresse);
        for (int adresse : {1, 2})
            bench.Oeffne(adresse);
        if (AktuellerBusFaden())
            QSKIP("the bus thread sends them");
        QCoreApplication::processEvents();
        bench.sim.bus.clearLog();
        bench.mdi->TimerTick();
        QVERIFY(bench.mdi->TickLaeuft());
        QCOMPARE(bench.sim.bus.log().size(), 0); // nothing inside the timer's own call
        // At most 100 turns of the event loop. Each turn may add no more than one request to the
        // log.
        for (int runde = 0; runde < 100 && bench.mdi->TickLaeuft(); ++runde) {
            const qsizetype vorher = bench.sim.bus.log().size();
            QCoreApplication::processEvents();
            QVERIFY(bench.sim.bus.log().size() - vorher <= 1);
        }
        QVERIFY(!bench.mdi->TickLaeuft());
        // Each window sends 228 and then 233, and the windows are polled in the order they were
        // opened.
        QCOMPARE(Anfragen(bench.sim.bus), QStringList({"1:228", "1:233", "2:228", "2:233"}));
    }

    void overtakenTickIsSkipped() {
        WindowBench bench;
        bench.Instrument(5);
        bench.Oeffne(5);
        bench.sim.bus.latencyMs = 20;
        bench.sim.bus.clearLog();
        QCoreApplication::processEvents();
        bench.mdi->TimerTick();
        // The second tick starts while the first still runs, so it is skipped and the log holds
        // only one pair.
        bench.mdi->TimerTick();
        TickBeenden(*bench.mdi);
        QCOMPARE(Anfragen(bench.sim.bus), QStringList({"5:228", "5:233"}));
        RunTick(*bench.mdi); // the next one starts fresh
        // Two clock reads in total: one from the first tick and one from this fresh tick.
        QCOMPARE(bench.sim.bus.requests(Anfrage::UhrLesen).size(), 2);
    }

    void windowClosedDuringItsTickDropsTheAnswers() {
        WindowBench bench;
        bench.Instrument(5);
        bench.Instrument(6);
        frm_KDX* erstes = bench.Oeffne(5, QStringLiteral("first"));
        frm_KDX* zweites = bench.Oeffne(6, QStringLiteral("second"));
        if (!AktuellerBusFaden())
            QSKIP("a tick ends before the window can close");
        bench.sim.bus.latencyMs = 40;
        bench.sim.bus.clearLog();
        const QString vorher = erstes->pic_Echtzeit->lbl_KDXZeit->text();
        QCoreApplication::processEvents();
        bench.mdi->TimerTick();
        BisImFlug();
        QVERIFY(erstes->close());
        TickBeenden(*bench.mdi);
        // The closed window's request on the wire was its last; the other window is still polled.
        QCOMPARE(Anfragen(bench.sim.bus), QStringList({"5:228", "6:228", "6:233"}));
        QCOMPARE(erstes->pic_Echtzeit->lbl_KDXZeit->text(), vorher);
        QCOMPARE(zweites->pic_Echtzeit->lbl_KDXZeit->text(), ZeitText(bench.clock.current));
        // Dropped answers produce no message box.
        QVERIFY(bench.messages.messages.isEmpty());
        // The window serves again for another instrument and is polled normally.
        RunTick(*bench.mdi);
        // Two reads for address 6: one from the interrupted tick and one from RunTick.
        QCOMPARE(bench.sim.bus.requestsTo(6, Anfrage::UhrLesen).size(), 2);
    }

    void closingTheProgramDuringATickClosesThePortAfterTheExchangeInFlight() {
        WindowBench bench;
        bench.Instrument(5);
        Zeuge zeuge(bench.sim.bus);
        SetzeBus(&zeuge, QStringLiteral("witness"));
        const auto zurueck = qScopeGuard([&] { SetzeBus(&bench.sim.bus, QStringLiteral("test bus")); });
        bench.Oeffne(5);
        if (!AktuellerBusFaden())
            QSKIP("a tick ends before the program can close");
        // Counts the calls made while opening, so that slicing from here leaves only the tick and
        // the close.
        const int vorher = zeuge.aufrufe().size();
        bench.sim.bus.latencyMs = 40;
        QCoreApplication::processEvents();
        bench.mdi->TimerTick();
        BisImFlug();
        QVERIFY(bench.mdi->close());
        TickBeenden(*bench.mdi);
        QVERIFY(!bench.sim.bus.isOpen());
        const auto aufrufe = zeuge.aufrufe().mid(vorher);
        // The close waits for the in-flight 228 and then comes straight after it; the tick's 233
        // is never sent.
        QCOMPARE(Namen(aufrufe).mid(0, 2), QStringList({"5:228", "close"}));
        QVERIFY(!Namen(aufrufe).contains("5:233"));
        // The close and the in-flight exchange both run on the bus thread, never on the test
        // thread.
        for (const auto& a : aufrufe)
            QVERIFY(a.faden != QThread::currentThread());
    }
};

QTEST_MAIN(tst_BusThread)
#include "tst_busthread.moc"
