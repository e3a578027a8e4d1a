// Opens every instrument of the demo bus and reports, per window, the bus requests of its load,
// the wall time of the load with a simulated bus latency and the longest time the event loop went
// without being served; then the program's own CPU time per bus request with no latency.
//
//   kdxbench [--latency MS] [--rounds N] [--screenshot FILE.png]
#include "TestBench.h"

#include "bus/CurrentBus.h"
#include "bus/KoralinDeklarationen.h"
#include "shell/MainWindow.h"
#include "shell/ProgramState.h"
#include "shell/Texts.h"
#include "shell/WindowTable.h"
#include "sim/DemoBus.h"
#include "sim/SimBus.h"
#include "window/InstrumentWindowFactory.h"
#include "window/SearchEntries.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTextStream>
#include <QTimer>
#include <ctime>

namespace {

struct Geraet {
    QString text;
    int adresse = 0;
};

// Longest gap between two services of the event loop, seen by a 1 ms timer.
class Stillstandsmesser {
public:
    Stillstandsmesser() {
        timer.setInterval(1);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [this] { Bedient(); });
    }
    void Start() {
        laengste = 0;
        uhr.start();
        letzte = 0;
        timer.start();
    }
    qint64 Stopp() {
        Bedient();
        timer.stop();
        return laengste;
    }

private:
    void Bedient() {
        const qint64 jetzt = uhr.nsecsElapsed();
        laengste = qMax(laengste, jetzt - letzte);
        letzte = jetzt;
    }
    QTimer timer;
    QElapsedTimer uhr;
    qint64 letzte = 0;
    qint64 laengste = 0;
};

double CpuSekunden() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

QList<Geraet> Suche(SimBus& bus) {
    QList<Geraet> geraete;
    const qint16 anzahl = bus.KLSysinit(0);
    for (int i = 0; i < anzahl; ++i) {
        const quint32 id = static_cast<quint32>(bus.KLReadID(i));
        if (IdentitaetGelistet(id)) {
            const int adresse = bus.KLReadAddress(i);
            geraete.append({Listentext(adresse, TypText(static_cast<qint32>(id))), adresse});
        }
    }
    return geraete;
}

void AlleSchliessen() {
    for (int i = 1; i < KDXFenster.size(); ++i) {
        if (KDXFenster[i] && !KDXZustand[i].Geschlossen)
            KDXFenster[i]->Entladen();
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int latenz = 20;
    int runden = 5;
    QString bildschirmfoto;
    const QStringList argumente = app.arguments();
    for (int i = 1; i + 1 < argumente.size(); ++i) {
        if (argumente[i] == QStringLiteral("--latency"))
            latenz = argumente[++i].toInt();
        else if (argumente[i] == QStringLiteral("--rounds"))
            runden = qMax(1, argumente[++i].toInt());
        else if (argumente[i] == QStringLiteral("--screenshot"))
            bildschirmfoto = argumente[++i];
    }

    // Nothing of the user's settings is touched, and no message box can stop the run.
    TemporarySettings einstellungen;
    ScriptedMessages meldungen;
    LanguageOffset = 2000;
    BusTextOffset = 4096;
    Fehlerpraefix = TextFor(702) + QLatin1Char(' ');
    PortNummer = 1;

    SimBus bus;
    BaueDemobus(bus);
    SetzeBus(&bus, QStringLiteral("demo bus"));
    SetzeFensterFabrik(&NeuesInstrumentFenster);
    MDI hauptfenster;
    hauptfenster.Timer()->stop();
    hauptfenster.resize(1280, 900);
    hauptfenster.show();
    QCoreApplication::processEvents();

    bus.KLOpenCom(PortNummer, 4800, 8);
    const QList<Geraet> geraete = Suche(bus);
    QTextStream aus(stdout);

    aus << "Load of each instrument window, bus latency " << latenz << " ms per request\n\n";
    aus << QStringLiteral("%1 %2 %3 %4\n")
               .arg(QStringLiteral("Window"), -40)
               .arg(QStringLiteral("Requests"), 9)
               .arg(QStringLiteral("Load [ms]"), 10)
               .arg(QStringLiteral("Longest stall [ms]"), 19);
    bus.latencyMs = latenz;
    Stillstandsmesser messer;
    for (const Geraet& g : geraete) {
        bus.clearLog();
        messer.Start();
        QElapsedTimer wand;
        wand.start();
        OeffneFenster(g.text, g.adresse);
        const double ms = wand.nsecsElapsed() / 1e6;
        const double stillstand = messer.Stopp() / 1e6;
        aus << QStringLiteral("%1 %2 %3 %4\n")
                   .arg(g.text.left(40), -40)
                   .arg(bus.log().size(), 9)
                   .arg(ms, 10, 'f', 1)
                   .arg(stillstand, 19, 'f', 1);
    }
    aus.flush();
    if (!bildschirmfoto.isEmpty()) {
        hauptfenster.Arbeitsbereich()->tileSubWindows();
        QCoreApplication::processEvents();
        hauptfenster.grab().save(bildschirmfoto);
    }
    AlleSchliessen();

    // The program's own work: no latency, CPU time of the loads divided by their requests.
    bus.latencyMs = 0;
    bus.KLOpenCom(PortNummer, 4800, 8);
    qint64 anfragen = 0;
    const double cpuVorher = CpuSekunden();
    for (int r = 0; r < runden; ++r) {
        for (const Geraet& g : geraete) {
            bus.clearLog();
            OeffneFenster(g.text, g.adresse);
            anfragen += bus.log().size();
        }
        AlleSchliessen();
        bus.KLOpenCom(PortNummer, 4800, 8);
    }
    const double cpu = CpuSekunden() - cpuVorher;
    aus << "\nNo latency: " << runden * geraete.size() << " loads, " << anfragen << " requests, CPU "
        << QString::number(cpu * 1000.0, 'f', 1) << " ms, "
        << QString::number(anfragen > 0 ? cpu * 1e6 / double(anfragen) : 0.0, 'f', 1)
        << " us CPU per request (window building and layout included)\n";
    if (!meldungen.messages.isEmpty())
        aus << "Messages during the run: " << meldungen.texts().join(QStringLiteral(" | ")) << "\n";
    aus.flush();
    SetzeBus(nullptr, QString());
    return 0;
}
