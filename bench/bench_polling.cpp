// Steady polling with every demo window open (and with five more instruments, ten in all): per
// bus latency and per way of calling the library (bus thread, or BusThread=0 with every call on
// the user-interface thread) the requests per tick, the share of the time the bus is busy, the
// longest time the event loop went unserved, and the input latency of key presses posted at
// random moments (until their handler runs).
#include "BenchSupport.h"

#include "base/ProgramState.h"
#include "base/WindowTable.h"
#include "bus/CurrentBus.h"
#include "sim/DemoBus.h"
#include "window/InstrumentWindowFactory.h"
#include "window/frm_KDX.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTimer>

namespace {

// Counts the time from posting a key press until the line edit handles it.
class Eingabefeld : public QLineEdit {
public:
    QElapsedTimer uhr;
    qint64 gepostetNs = -1;
    QList<double> latenzenMs;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (gepostetNs >= 0)
            latenzenMs.append((uhr.nsecsElapsed() - gepostetNs) / 1e6);
        gepostetNs = -1;
        QLineEdit::keyPressEvent(e);
    }
};

struct Messung {
    double anfragenProTakt = 0;
    double belegt = 0; // share of the wall time the bus spent in exchanges
    double stillstandMs = 0;
    double eingabeMaxMs = 0;
    double eingabeMittelMs = 0;
    int eingaben = 0;
};

Messung Miss(bool mitFaden, int latenz, int fensterzahl, int takte) {
    SimBus bus;
    BaueDemobus(bus);
    bus.logRequests = true; // requests per tick and the bus's busy share come from the log
    const QList<int> demo = {1, 2, 3, 4, 6};
    for (int k = 0; fensterzahl > 5 && k < 5; ++k) {
        SimInstrument weitere = *bus.instrumentAtBase(demo[k]);
        weitere.baseAddress = 20 + 10 * k;
        bus.addInstrument(weitere);
    }
    SetzeBus(&bus, QStringLiteral("demo bus"), mitFaden);
    FenstertabelleZuruecksetzen();
    SetzeFensterFabrik(&NeuesInstrumentFenster);
    MDI mdi;
    mdi.Timer()->stop();
    mdi.resize(1280, 900);
    mdi.show();
    bus.KLOpenCom(PortNummer, 4800, 8);
    QList<int> adressen = demo;
    for (int k = 0; fensterzahl > 5 && k < 5; ++k)
        adressen << 20 + 10 * k;
    for (int adresse : adressen)
        OeffneFenster(QStringLiteral("Address %1").arg(adresse), adresse);

    Eingabefeld feld;
    feld.show();
    feld.uhr.start();
    QTimer taster;
    taster.setSingleShot(true);
    QObject::connect(&taster, &QTimer::timeout, [&] {
        if (feld.gepostetNs < 0) {
            feld.gepostetNs = feld.uhr.nsecsElapsed();
            QCoreApplication::postEvent(&feld,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
        }
        taster.start(QRandomGenerator::global()->bounded(50, 250));
    });

    // The longest gap between two services of the event loop, seen by a 1 ms timer.
    QElapsedTimer wand;
    qint64 letzte = 0, laengste = 0;
    QTimer messer;
    messer.setInterval(1);
    messer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&messer, &QTimer::timeout, [&] {
        const qint64 jetzt = wand.nsecsElapsed();
        laengste = qMax(laengste, jetzt - letzte);
        letzte = jetzt;
    });

    QCoreApplication::processEvents();
    bus.clearLog();
    bus.latencyMs = latenz;
    wand.start();
    messer.start();
    taster.start(QRandomGenerator::global()->bounded(50, 250));
    mdi.Timer()->start();
    while (wand.elapsed() < qint64(takte) * mdi.Timer()->interval())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    mdi.Timer()->stop();
    while (mdi.TickLaeuft())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    const double wandMs = wand.nsecsElapsed() / 1e6;
    messer.stop();
    taster.stop();
    bus.latencyMs = 0;

    Messung m;
    const qint64 anfragen = bus.log().size();
    m.anfragenProTakt = double(anfragen) / takte;
    m.belegt = double(anfragen) * latenz / wandMs;
    m.stillstandMs = laengste / 1e6;
    m.eingaben = feld.latenzenMs.size();
    for (double l : feld.latenzenMs) {
        m.eingabeMaxMs = qMax(m.eingabeMaxMs, l);
        m.eingabeMittelMs += l / m.eingaben;
    }
    for (int i = 1; i < KDXFenster.size(); ++i) {
        if (KDXFenster[i] && !KDXZustand[i].Geschlossen)
            KDXFenster[i]->Entladen();
    }
    QCoreApplication::processEvents();
    SetzeFensterFabrik({});
    FenstertabelleZuruecksetzen();
    SetzeBus(nullptr, QString());
    return m;
}

} // namespace

// Prints the polling figures in both ways; false when the bus thread misses a target (stall at
// most one frame, input latency at most one exchange + 16 ms).
bool PollingBench(QTextStream& aus, bool csv, int takte) {
    constexpr double Bild = 16.0;
    bool gut = true;
    if (csv)
        aus << "polling,bus_thread,latency_ms,windows,requests_per_tick,busy_share,stall_ms,"
               "input_latency_max_ms,input_latency_mean_ms\n";
    else
        aus << QStringLiteral("\nSteady polling, %1 ticks of 800 ms\n%2 %3 %4 %5 %6 %7 %8  %9\n")
                   .arg(takte)
                   .arg(QStringLiteral("Calls"), -12)
                   .arg(QStringLiteral("Latency"), 8)
                   .arg(QStringLiteral("Windows"), 8)
                   .arg(QStringLiteral("Req/tick"), 9)
                   .arg(QStringLiteral("Bus busy"), 9)
                   .arg(QStringLiteral("Stall [ms]"), 11)
                   .arg(QStringLiteral("Input max/mean [ms]"), 20)
                   .arg(QStringLiteral("Targets"));
    for (int latenz : {20, 60}) {
        for (int fenster : {5, 10}) {
            for (bool mitFaden : {true, false}) {
                const Messung m = Miss(mitFaden, latenz, fenster, takte);
                const bool stillstandGut = m.stillstandMs <= Bild;
                const bool eingabeGut = m.eingabeMaxMs <= latenz + Bild;
                if (mitFaden)
                    gut = gut && stillstandGut && eingabeGut;
                if (csv) {
                    aus << "polling," << (mitFaden ? 1 : 0) << ',' << latenz << ',' << fenster << ','
                        << QString::number(m.anfragenProTakt, 'f', 1) << ','
                        << QString::number(m.belegt, 'f', 2) << ',' << QString::number(m.stillstandMs, 'f', 1)
                        << ',' << QString::number(m.eingabeMaxMs, 'f', 1) << ','
                        << QString::number(m.eingabeMittelMs, 'f', 1) << '\n';
                } else {
                    QStringList verfehlt;
                    if (!stillstandGut)
                        verfehlt << QStringLiteral("stall");
                    if (!eingabeGut)
                        verfehlt << QStringLiteral("input");
                    aus << QStringLiteral("%1 %2 %3 %4 %5 %6 %7  %8\n")
                               .arg(mitFaden ? QStringLiteral("bus thread") : QStringLiteral("BusThread=0"),
                                    -12)
                               .arg(latenz, 8)
                               .arg(fenster, 8)
                               .arg(m.anfragenProTakt, 9, 'f', 1)
                               .arg(QStringLiteral("%1 %").arg(m.belegt * 100, 0, 'f', 0), 9)
                               .arg(m.stillstandMs, 11, 'f', 1)
                               .arg(QStringLiteral("%1 / %2")
                                        .arg(m.eingabeMaxMs, 0, 'f', 1)
                                        .arg(m.eingabeMittelMs, 0, 'f', 1),
                                    20)
                               .arg(!mitFaden            ? QStringLiteral("(old way)")
                                    : verfehlt.isEmpty() ? QStringLiteral("met")
                                                         : QStringLiteral("missed: ") + verfehlt.join(u' '));
                }
                aus.flush();
            }
        }
    }
    return gut;
}
