// Runs every bus operation of the program on the demo bus: at a blocking latency per request it
// measures requests, wall time and the longest time the event loop went unserved; at no latency
// the program's own CPU time per request. Targets: stall <= one exchange + 5 ms, CPU <= 0.8 ms
// per request, wall <= 1.05 x requests x latency (operations that wait on the instrument's clock
// add their wait to the last one).
//
// --polling measures steady polling of every demo window (and of ten instruments) at 20 and 60 ms
// instead, with the bus thread and with BusThread=0 side by side (bench_polling.cpp).
//
// --bridge measures the round trip of a call through the bridge process and the search and
// window load through it instead (bench_bridge.cpp).
//
// --screenshot renders the demo session into a PNG instead (bench_screenshot.cpp).
//
//   kdxbench [--latency MS] [--rounds N] [--csv] [--only TEXT]
//   kdxbench --polling [--ticks N] [--csv]
//   kdxbench --bridge [--latency MS] [--csv]
//   kdxbench --screenshot FILE.png
#include "BenchSupport.h"

#include "base/Clock.h"
#include "base/ProgramState.h"
#include "base/Texts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>
#include <ctime>

bool PollingBench(QTextStream& aus, bool csv, int takte);
bool Bildschirmfoto(const QString& datei);
bool BrueckenBench(QTextStream& aus, bool csv, int latenz);

namespace {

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

struct Ergebnis {
    qint64 anfragen = 0;
    double wandMs = 0;
    double stillstandMs = 0;
    double cpuUsProAnfrage = 0;
    qint64 uhrMs = 0; // time waited on the program clock
};

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int latenz = 20;
    int runden = 5;
    bool csv = false;
    QString nur;
    QString bildschirmfoto;
    bool abfragen = false;
    bool bruecke = false;
    int takte = 20;
    const QStringList argumente = app.arguments();
    for (int i = 1; i < argumente.size(); ++i) {
        const bool wert = i + 1 < argumente.size();
        if (argumente[i] == QStringLiteral("--csv"))
            csv = true;
        else if (argumente[i] == QStringLiteral("--latency") && wert)
            latenz = argumente[++i].toInt();
        else if (argumente[i] == QStringLiteral("--rounds") && wert)
            runden = qMax(1, argumente[++i].toInt());
        else if (argumente[i] == QStringLiteral("--only") && wert)
            nur = argumente[++i];
        else if (argumente[i] == QStringLiteral("--screenshot") && wert)
            bildschirmfoto = argumente[++i];
        else if (argumente[i] == QStringLiteral("--bridge"))
            bruecke = true;
        else if (argumente[i] == QStringLiteral("--polling"))
            abfragen = true;
        else if (argumente[i] == QStringLiteral("--ticks") && wert)
            takte = qMax(1, argumente[++i].toInt());
    }
    if (!bildschirmfoto.isEmpty())
        return Bildschirmfoto(bildschirmfoto) ? 0 : 1;
    if (bruecke) {
        TemporarySettings einstellungen;
        ScriptedMessages meldungen;
        QTextStream aus(stdout);
        LanguageOffset = 2000;
        BusTextOffset = 4096;
        return BrueckenBench(aus, csv, latenz) ? 0 : 1;
    }
    if (abfragen) {
        TemporarySettings einstellungen;
        ScriptedMessages meldungen;
        QTextStream aus(stdout);
        LanguageOffset = 2000;
        BusTextOffset = 4096;
        return PollingBench(aus, csv, takte) ? 0 : 1;
    }

    BenchUmgebung umgebung;
    QTextStream aus(stdout);
    if (csv)
        aus << "operation,requests,wall_ms,stall_ms,cpu_us_per_request\n";
    else
        aus << QStringLiteral("Bus latency %1 ms per request (blocking), %2 rounds at no latency\n\n%3 %4 %5 "
                              "%6 %7  %8\n")
                   .arg(latenz)
                   .arg(runden)
                   .arg(QStringLiteral("Operation"), -36)
                   .arg(QStringLiteral("Requests"), 8)
                   .arg(QStringLiteral("Wall [ms]"), 10)
                   .arg(QStringLiteral("Stall [ms]"), 10)
                   .arg(QStringLiteral("CPU/req [us]"), 12)
                   .arg(QStringLiteral("Targets"));
    bool alleGut = true;
    Stillstandsmesser messer;
    for (const BenchOperation& op : BenchOperationen()) {
        if (!nur.isEmpty() && !op.name.contains(nur))
            continue;
        Ergebnis e;
        // With latency, on the real clock: what the user sees.
        if (op.vorbereiten)
            op.vorbereiten(umgebung);
        Ausklingen();
        umgebung.bus.latencyMs = latenz;
        umgebung.bus.clearLog();
        const qint64 uhrVorher = Uhr().tickMs();
        messer.Start();
        QElapsedTimer wand;
        wand.start();
        op.ausfuehren(umgebung);
        Ausklingen();
        e.wandMs = wand.nsecsElapsed() / 1e6;
        e.stillstandMs = messer.Stopp() / 1e6;
        e.anfragen = umgebung.bus.log().size();
        e.uhrMs = op.wartetAufUhr ? Uhr().tickMs() - uhrVorher : 0;
        umgebung.bus.latencyMs = 0;
        if (op.aufraeumen)
            op.aufraeumen(umgebung);

        // No latency, waits at once: the program's own CPU time per request.
        qint64 anfragen = 0;
        double cpu = 0;
        for (int r = 0; r < runden; ++r) {
            if (op.vorbereiten)
                op.vorbereiten(umgebung);
            Ausklingen();
            std::unique_ptr<TestClock> testuhr;
            if (op.wartetAufUhr)
                testuhr = std::make_unique<TestClock>();
            umgebung.testuhr = testuhr.get();
            umgebung.bus.clearLog();
            const double vorher = CpuSekunden();
            op.ausfuehren(umgebung);
            Ausklingen();
            cpu += CpuSekunden() - vorher;
            anfragen += umgebung.bus.log().size();
            umgebung.testuhr = nullptr;
            testuhr.reset();
            if (op.aufraeumen)
                op.aufraeumen(umgebung);
        }
        e.cpuUsProAnfrage = anfragen > 0 ? cpu * 1e6 / double(anfragen) : 0.0;

        const bool stillstandGut = e.stillstandMs <= latenz + 5.0;
        const bool cpuGut = e.cpuUsProAnfrage <= 800.0;
        const bool wandGut = e.wandMs <= 1.05 * double(e.anfragen) * latenz + double(e.uhrMs) + 5.0;
        alleGut = alleGut && stillstandGut && cpuGut && wandGut;
        if (csv) {
            aus << op.name << ',' << e.anfragen << ',' << QString::number(e.wandMs, 'f', 1) << ','
                << QString::number(e.stillstandMs, 'f', 1) << ','
                << QString::number(e.cpuUsProAnfrage, 'f', 1) << '\n';
        } else {
            QStringList verfehlt;
            if (!stillstandGut)
                verfehlt << QStringLiteral("stall");
            if (!cpuGut)
                verfehlt << QStringLiteral("cpu");
            if (!wandGut)
                verfehlt << QStringLiteral("wall");
            aus << QStringLiteral("%1 %2 %3 %4 %5  %6\n")
                       .arg(op.name.left(36), -36)
                       .arg(e.anfragen, 8)
                       .arg(e.wandMs, 10, 'f', 1)
                       .arg(e.stillstandMs, 10, 'f', 1)
                       .arg(e.cpuUsProAnfrage, 12, 'f', 1)
                       .arg(verfehlt.isEmpty() ? QStringLiteral("met")
                                               : QStringLiteral("missed: ") + verfehlt.join(u' '));
        }
        if (op.zusatz) {
            const BenchZusatz z = op.zusatz(umgebung);
            alleGut = alleGut && z.erreicht;
            if (csv)
                QTextStream(stderr) << op.name << ": " << z.text << '\n';
            else
                aus << QStringLiteral("    %1  %2\n")
                           .arg(z.text, z.erreicht ? QStringLiteral("met") : QStringLiteral("missed"));
        }
        aus.flush();
    }
    if (!csv && !umgebung.meldungen.messages.isEmpty())
        aus << "\nMessages during the run: " << umgebung.meldungen.texts().join(QStringLiteral(" | "))
            << "\n";
    aus.flush();
    return alleGut ? 0 : 1;
}
