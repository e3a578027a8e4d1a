#include "WindowTestSupport.h"

#include "base/Texts.h"
#include "bus/BusFaden.h"
#include "bus/RequestCodes.h"
#include "window/BusTransfer.h"
#include "window/InstrumentFields.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

namespace {

// Records what a transfer shows of its progress.
struct Anzeigeprotokoll {
    QStringList ereignisse;
    bool offen = false;
};

class Aufzeichner : public TransferAnzeige {
public:
    explicit Aufzeichner(Anzeigeprotokoll& p) : protokoll(p) {}
    void Oeffnen(const QString& caption, bool) override {
        protokoll.offen = true;
        protokoll.ereignisse << QStringLiteral("open ") + caption;
    }
    void Stand(int k, int n) override { protokoll.ereignisse << QStringLiteral("%1/%2").arg(k).arg(n); }
    void Schliessen() override {
        protokoll.offen = false;
        protokoll.ereignisse << QStringLiteral("close");
    }
    bool AbbruchGedrueckt() const override { return false; }
    QWidget* Fenster() const override { return nullptr; }

private:
    Anzeigeprotokoll& protokoll;
};

// The bench's clock, with one timer tick falling due in every wait and run to its end there, as
// the program's clock serves the timer while it waits.
class TaktendeUhr : public Clock {
public:
    explicit TaktendeUhr(WindowBench& b) : bench(b) { SetzeUhr(this); }
    ~TaktendeUhr() override { SetzeUhr(&bench.clock); }
    qint64 tickMs() override { return bench.clock.tickMs(); }
    QDateTime now() override { return bench.clock.now(); }
    void wait(qint64 ms) override {
        bench.clock.wait(ms);
        RunTick(*bench.mdi);
    }

private:
    WindowBench& bench;
};

// One instrument at address 3 with a few parameters, on an open port.
struct Aufbau {
    SimFixture sim;
    ScriptedMessages meldungen;
    InstrumentFields f;
    SimInstrument* geraet = nullptr;
    Anzeigeprotokoll anzeige;

    Aufbau() {
        LanguageOffset = 2000;
        SimInstrument i;
        i.baseAddress = 3;
        for (int p = 1; p <= 8; ++p)
            i.parameters[p] = static_cast<quint16>(100 + p);
        geraet = &sim.bus.addInstrument(i);
        sim.bus.KLOpenCom(1, 9600, 0);
        f.Caption = QStringLiteral("KDX at 3");
        f.Basisadresse = 3;
        f.Kanalzahl = 1;
        f.KanaeleAnlegen();
        SetzeTransferAnzeigeFabrik([this] { return std::make_unique<Aufzeichner>(anzeige); });
    }
    ~Aufbau() { SetzeTransferAnzeigeFabrik({}); }

    // Reads parameters 1..n as a page does: stop at the first failing step. Returns the steps done.
    int LeseAlle(int n) {
        BusTransfer transfer(f, {QStringLiteral("Test_lesen"), QStringLiteral("reading"), n});
        if (f.TransferAktiv <= 0)
            qFatal("the timer would poll the instrument during its transfer");
        int erledigt = 0;
        for (int p = 1; p <= n; ++p) {
            qint32 wert = 0;
            if (!transfer.Schritt(p, transfer.ParameterLesen(p, wert)))
                break;
            transfer.Stand(p);
            ++erledigt;
        }
        return erledigt;
    }
};

} // namespace

class BusTransferTest : public QObject {
    Q_OBJECT
private slots:
    void lostInstrumentEndsTheRunAtEveryRequest_data() {
        QTest::addColumn<int>("answers");
        for (int k = 0; k < 5; ++k)
            QTest::addRow("lost after %d answers", k) << k;
    }
    void lostInstrumentEndsTheRunAtEveryRequest() {
        QFETCH(int, answers);
        Aufbau a;
        a.geraet->answersLeft = answers;
        const int erledigt = a.LeseAlle(5);
        QCOMPARE(erledigt, answers);
        // One message, the one of a lost connection, and nothing sent after the unanswered request.
        QCOMPARE(a.meldungen.texts(), QStringList{TextFor(703)});
        QCOMPARE(a.meldungen.messages[0].title, QStringLiteral("KDX at 3"));
        QCOMPARE(a.sim.bus.log().size(), answers + 1);
        QCOMPARE(a.f.Basisadresse, 0);
        QCOMPARE(a.f.TransferAktiv, 0);
        QVERIFY(!a.anzeige.offen);
        QCOMPARE(a.anzeige.ereignisse.first(), QStringLiteral("open reading"));
    }

    // A window whose instrument was lost before (base address 0): the run sends nothing, above all
    // not to channel k's address formed from 0, and says nothing more.
    void windowWithoutInstrumentSendsNothing() {
        Aufbau a;
        a.f.Basisadresse = 0;
        QCOMPARE(a.LeseAlle(3), 0);
        BusTransfer transfer(a.f, {QStringLiteral("t")});
        double wert = 0.0;
        qint32 zahl = 0;
        QCOMPARE(transfer.Sende(Anfrage::AlarmMaxSchreiben, wert, zahl, 2), Status::KeineAntwort);
        QVERIFY(transfer.Verloren());
        QVERIFY(a.meldungen.messages.isEmpty());
        QVERIFY(a.sim.bus.log().isEmpty());
    }

    void failedStepShowsItsErrorPointAndStops() {
        Aufbau a;
        a.geraet->forceParameter(3, -41);
        QCOMPARE(a.LeseAlle(5), 2);
        QCOMPARE(a.meldungen.messages.size(), 1);
        const auto& m = a.meldungen.messages[0];
        QCOMPARE(m.text, QStringLiteral("Fehler -41 bei ErrPoint 3"));
        QCOMPARE(m.title, QStringLiteral("Test_lesen"));
        QCOMPARE(m.icon, MeldungSymbol::Fehler);
        QCOMPARE(a.sim.bus.log().size(), 3);
        QCOMPARE(a.f.Basisadresse, 3);
        QCOMPARE(a.anzeige.ereignisse,
                 (QStringList{QStringLiteral("open reading"), QStringLiteral("0/5"), QStringLiteral("1/5"),
                              QStringLiteral("2/5"), QStringLiteral("close")}));
    }

    void parameterAccessCarriesNumberAndWord() {
        Aufbau a;
        BusTransfer transfer(a.f, {QStringLiteral("t")});
        qint32 wert = 0xFFCF;
        QCOMPARE(transfer.SchreibfreigabeSenden(), Status::Ok);
        QCOMPARE(transfer.ParameterSchreiben(40, wert), Status::Ok);
        qint32 gelesen = 0;
        QCOMPARE(transfer.ParameterLesen(40, gelesen), Status::Ok);
        QCOMPARE(gelesen, 0xFFCF);
        const auto log = a.sim.bus.log();
        QCOMPARE(log[0].valueIn, 505.0);
        QCOMPARE(log[0].numberIn, qint32(Parameterzugriff::SchreibfreigabeWort));
        QCOMPARE(log[1].valueIn, 296.0);
        QCOMPARE(log[2].valueIn, 40.0);
    }

    // At a blocking bus latency the window keeps painting and polling other instruments, but
    // nothing the user does during the run reaches the program, and the window cannot close.
    void windowStaysServedButDeafDuringATransfer() {
        WindowBench bench;
        bench.Instrument(1);
        bench.Instrument(5, 0x34100000);
        frm_KDX* a = bench.Oeffne(1, QStringLiteral("A"));
        frm_KDX* b = bench.Oeffne(5, QStringLiteral("B"));
        QVERIFY(a && b);
        auto* knopf = new QPushButton(QStringLiteral("write"), a->widget());
        knopf->show();
        int klicks = 0;
        connect(knopf, &QPushButton::clicked, [&] { ++klicks; });

        bench.sim.bus.clearLog();
        bench.sim.bus.latencyMs = 15;
        bench.mdi->Timer()->setInterval(40);
        bench.mdi->Timer()->start();
        bool geposted = false;
        bench.sim.bus.onRequest = [&](const SimBus::LogEntry& e) {
            if (geposted || e.address != 1 || e.code != Anfrage::Parameter)
                return;
            geposted = true;
            const QPoint mitte = knopf->rect().center();
            QCoreApplication::postEvent(knopf, new QMouseEvent(QEvent::MouseButtonPress, mitte,
                                                               knopf->mapToGlobal(mitte), Qt::LeftButton,
                                                               Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(knopf, new QMouseEvent(QEvent::MouseButtonRelease, mitte,
                                                               knopf->mapToGlobal(mitte), Qt::LeftButton,
                                                               Qt::NoButton, Qt::NoModifier));
            QCoreApplication::postEvent(a, new QCloseEvent);
        };
        {
            // Long enough (750 ms) for several ticks to come due, also on a busy machine.
            BusTransfer transfer(a->felder, {QStringLiteral("t"), QStringLiteral("reading"), 50});
            for (int p = 1; p <= 50; ++p) {
                qint32 wert = 0;
                transfer.ParameterLesen(p, wert);
                transfer.Stand(p);
            }
        }
        bench.sim.bus.onRequest = nullptr;
        bench.mdi->Timer()->stop();
        bench.sim.bus.latencyMs = 0;
        QCoreApplication::processEvents();

        // Between the first and the last request of the transfer the timer never polled A, and the
        // polling of B pauses for the run: its requests never get between the transfer's, also
        // with every call on the user-interface thread.
        const auto log = bench.sim.bus.log();
        qsizetype erste = -1, letzte = -1;
        for (qsizetype i = 0; i < log.size(); ++i) {
            if (log[i].address == 1 && log[i].code == Anfrage::Parameter) {
                if (erste < 0)
                    erste = i;
                letzte = i;
            }
        }
        for (qsizetype i = erste; i <= letzte; ++i) {
            QVERIFY2(log[i].address != 1 || log[i].code == Anfrage::Parameter,
                     "A was polled during its transfer");
            QVERIFY2(log[i].address != 5, "B was polled between two requests of the transfer");
        }
        QVERIFY(geposted);
        QCOMPARE(klicks, 0);
        // The run is over: the next tick polls B (and A) again.
        bench.sim.bus.clearLog();
        RunTick(*bench.mdi);
        bool bAbgefragt = false;
        for (const auto& e : bench.sim.bus.log())
            bAbgefragt = bAbgefragt || e.address == 5;
        QVERIFY(bAbgefragt);
        QVERIFY(a->isVisible());
        QVERIFY(!KDXZustand[a->MyIndex()].Geschlossen);
    }

    // Ticks fall due at every request of a transfer, and the event loop runs between its requests:
    // the other instruments are polled only while the transfer waits on the clock, in both ways
    // of calling, and the ticks held meanwhile go on after the run.
    void otherInstrumentsArePolledOnlyWhileTheTransferWaits() {
        WindowBench bench;
        bench.Instrument(1);
        bench.Instrument(5, 0x34100000);
        bench.Instrument(7);
        frm_KDX* a = bench.Oeffne(1, QStringLiteral("A"));
        QVERIFY(bench.Oeffne(5, QStringLiteral("B")) && bench.Oeffne(7, QStringLiteral("C")));
        QVERIFY(a);
        // A tick comes due during every wait on the clock and runs to its end there.
        TaktendeUhr uhr(bench);
        bench.sim.bus.clearLog();
        bench.sim.bus.onRequest = [&](const SimBus::LogEntry& e) {
            if (e.address == 1)
                QTimer::singleShot(0, bench.mdi.get(), [&bench] { bench.mdi->TimerTick(); });
        };
        const auto lies = [](BusTransfer& t, int von, int bis) {
            for (int p = von; p <= bis; ++p) {
                qint32 wert = 0;
                t.ParameterLesen(p, wert);
                t.Ereignisse();
            }
        };
        {
            BusTransfer transfer(a->felder, {QStringLiteral("t")});
            lies(transfer, 1, 4);
            QVERIFY(transfer.Warte(9000));
            lies(transfer, 5, 8);
        }
        bench.sim.bus.onRequest = nullptr;

        // A's requests 1-4, the wait, 5-8: the others come only between request 4 and 5.
        const auto log = bench.sim.bus.log();
        QList<qsizetype> vonA;
        for (qsizetype i = 0; i < log.size(); ++i) {
            if (log[i].address == 1)
                vonA << i;
        }
        QCOMPARE(vonA.size(), 8);
        QSet<int> inDerPause;
        for (qsizetype i = vonA.first(); i <= vonA.last(); ++i) {
            if (log[i].address == 1)
                continue;
            QVERIFY2(
                i > vonA[3] && i < vonA[4],
                qPrintable(QStringLiteral("request %1 to %2 between two of A's").arg(i).arg(log[i].address)));
            inDerPause << log[i].address;
        }
        QCOMPARE(inDerPause, (QSet<int>{5, 7}));

        // The ticks held for the run go on after it; the timer polls every instrument again.
        RunTick(*bench.mdi);
        QVERIFY(!bench.mdi->TickLaeuft());
        bench.sim.bus.clearLog();
        RunTick(*bench.mdi);
        QSet<int> danach;
        for (const auto& e : bench.sim.bus.log())
            danach << e.address;
        QCOMPARE(danach, (QSet<int>{1, 5, 7}));
    }
};

QTEST_MAIN(BusTransferTest)
#include "tst_bustransfer.moc"
