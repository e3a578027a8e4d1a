// Steady polling with every demo window open (and with five more instruments, ten in all): per
// bus latency and per way of calling the library (bus thread, or BusThread=0 with every call on
// the user-interface thread) the requests per tick, the share of the time the bus is busy, the
// longest time the event loop went unserved (raw, and the program's own: less the user-interface
// thread's run-queue wait), and the input latency of key presses posted at random moments (until
// their handler runs) with the number of presses measured.
#include "BenchSupport.h"

#include "base/ProgramState.h"
#include "base/WindowTable.h"
#include "bus/CurrentBus.h"
#include "sim/DemoBus.h"
#include "window/InstrumentWindowFactory.h"
#include "window/frm_KDX.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTimer>

namespace {

// Counts the time from posting a key press until the line edit handles it: raw, and the program's
// own (less the user-interface thread's run-queue wait meanwhile).
class Eingabefeld : public QLineEdit {
public:
    QElapsedTimer uhr;
    qint64 gepostetNs = -1;
    qint64 wartezeitBeimPosten = 0;
    QList<double> latenzenMs;
    QList<double> eigeneMs;

    void Posten() {
        gepostetNs = uhr.nsecsElapsed();
        wartezeitBeimPosten = Laufschlangenwartezeit();
        QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (gepostetNs >= 0) {
            const qint64 roh = uhr.nsecsElapsed() - gepostetNs;
            const qint64 gewartet =
                wartezeitBeimPosten >= 0 ? Laufschlangenwartezeit() - wartezeitBeimPosten : 0;
            latenzenMs.append(roh / 1e6);
            eigeneMs.append((roh - qBound<qint64>(0, gewartet, roh)) / 1e6);
        }
        gepostetNs = -1;
        QLineEdit::keyPressEvent(e);
    }
};

struct Messung {
    double anfragenProTakt = 0;
    double belegt = 0; // share of the wall time the bus spent in exchanges
    double stillstandMs = 0;
    double eigenMs = 0;
    double eingabeMaxMs = 0;
    double eingabeEigenMaxMs = 0;
    double eingabeEigenMittelMs = 0;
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
        if (feld.gepostetNs < 0)
            feld.Posten();
        taster.start(QRandomGenerator::global()->bounded(50, 250));
    });

    QElapsedTimer wand;
    Stillstandsmesser messer;

    QCoreApplication::processEvents();
    bus.clearLog();
    bus.latencyMs = latenz;
    wand.start();
    messer.Start();
    taster.start(QRandomGenerator::global()->bounded(50, 250));
    mdi.Timer()->start();
    while (wand.elapsed() < qint64(takte) * mdi.Timer()->interval())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    mdi.Timer()->stop();
    while (mdi.TickLaeuft())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    const double wandMs = wand.nsecsElapsed() / 1e6;
    messer.Stopp();
    taster.stop();
    bus.latencyMs = 0;

    Messung m;
    const qint64 anfragen = bus.log().size();
    m.anfragenProTakt = double(anfragen) / takte;
    m.belegt = double(anfragen) * latenz / wandMs;
    m.stillstandMs = messer.RohMs();
    m.eigenMs = messer.EigenMs();
    m.eingaben = feld.latenzenMs.size();
    for (double l : feld.latenzenMs)
        m.eingabeMaxMs = qMax(m.eingabeMaxMs, l);
    for (double l : feld.eigeneMs) {
        m.eingabeEigenMaxMs = qMax(m.eingabeEigenMaxMs, l);
        m.eingabeEigenMittelMs += l / m.eingaben;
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

// Prints the polling figures in both ways; false when the bus thread misses a target (own stall
// at most one frame, own input latency at most one exchange + 16 ms).
bool PollingBench(QTextStream& aus, bool csv, int takte) {
    constexpr double Bild = 16.0;
    bool gut = true;
    if (csv)
        aus << "polling,bus_thread,latency_ms,windows,requests_per_tick,busy_share,stall_ms,own_stall_ms,"
               "input_latency_max_ms,own_input_latency_max_ms,own_input_latency_mean_ms,inputs\n";
    else
        aus << QStringLiteral("\nSteady polling, %1 ticks of 800 ms, platform %2 (own: less the run-queue "
                              "wait)\n%3 %4 %5 %6 %7 %8 %9 %10  %11\n")
                   .arg(takte)
                   .arg(QGuiApplication::platformName())
                   .arg(QStringLiteral("Calls"), -12)
                   .arg(QStringLiteral("Latency"), 8)
                   .arg(QStringLiteral("Windows"), 8)
                   .arg(QStringLiteral("Req/tick"), 9)
                   .arg(QStringLiteral("Bus busy"), 9)
                   .arg(QStringLiteral("Stall/own [ms]"), 15)
                   .arg(QStringLiteral("Input max/own max/own mean [ms]"), 32)
                   .arg(QStringLiteral("Inputs"), 7)
                   .arg(QStringLiteral("Targets"));
    for (int latenz : {20, 60}) {
        for (int fenster : {5, 10}) {
            for (bool mitFaden : {true, false}) {
                const Messung m = Miss(mitFaden, latenz, fenster, takte);
                const bool stillstandGut = m.eigenMs <= Bild;
                const bool eingabeGut = m.eingaben > 0 && m.eingabeEigenMaxMs <= latenz + Bild;
                if (mitFaden)
                    gut = gut && stillstandGut && eingabeGut;
                if (csv) {
                    aus << "polling," << (mitFaden ? 1 : 0) << ',' << latenz << ',' << fenster << ','
                        << QString::number(m.anfragenProTakt, 'f', 1) << ','
                        << QString::number(m.belegt, 'f', 2) << ',' << QString::number(m.stillstandMs, 'f', 1)
                        << ',' << QString::number(m.eigenMs, 'f', 1) << ','
                        << QString::number(m.eingabeMaxMs, 'f', 1) << ','
                        << QString::number(m.eingabeEigenMaxMs, 'f', 1) << ','
                        << QString::number(m.eingabeEigenMittelMs, 'f', 1) << ',' << m.eingaben << '\n';
                } else {
                    QStringList verfehlt;
                    if (!stillstandGut)
                        verfehlt << QStringLiteral("stall");
                    if (!eingabeGut)
                        verfehlt << QStringLiteral("input");
                    aus << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8  %9\n")
                               .arg(mitFaden ? QStringLiteral("bus thread") : QStringLiteral("BusThread=0"),
                                    -12)
                               .arg(latenz, 8)
                               .arg(fenster, 8)
                               .arg(m.anfragenProTakt, 9, 'f', 1)
                               .arg(QStringLiteral("%1 %").arg(m.belegt * 100, 0, 'f', 0), 9)
                               .arg(QStringLiteral("%1 / %2")
                                        .arg(m.stillstandMs, 0, 'f', 1)
                                        .arg(m.eigenMs, 0, 'f', 1),
                                    15)
                               .arg(QStringLiteral("%1 / %2 / %3")
                                        .arg(m.eingabeMaxMs, 0, 'f', 1)
                                        .arg(m.eingabeEigenMaxMs, 0, 'f', 1)
                                        .arg(m.eingabeEigenMittelMs, 0, 'f', 1),
                                    32)
                               .arg(m.eingaben, 7)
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
