// Runs every bus operation of the program on the demo bus: at a blocking latency per request it
// measures requests, wall time and the longest time the event loop went unserved, raw and the
// program's own (less the time the machine kept the user-interface thread waiting on a run
// queue); at no latency the program's own CPU time per request. Every transfer runs a second
// time while the other five demo windows are polled ("+polling"), its own requests counted by
// address. Targets (judged on the own stall): with the bus thread a stall of at most one frame
// (16 ms), with BusThread=0 one exchange (the longest single library call: the scan is one) + 5 ms; CPU <=
// 0.8 ms per request; wall <= 1.05 x own requests x latency, plus the waits on the instrument's clock (with
// BusThread=0 and polling 1.1 x; with the bus thread and polling one exchange in flight at the start and
// after each wait).
//
// --platform NAME runs under another window system (xcb: an X server, so X round trips count).
// --bus-thread 0|1 chooses the way of calling the library (default: KDX_BUS_THREAD, else 1).
//
// --polling measures steady polling of every demo window (and of ten instruments) at 20 and 60 ms
// instead, with the bus thread and with BusThread=0 side by side (bench_polling.cpp).
//
// --memory prints the resident memory after opening 1 to 10 windows and visiting their pages
// (bench_memory.cpp).
//
// --bridge measures the round trip of a call through the bridge process and the search and
// window load through it instead (bench_bridge.cpp).
//
// --screenshot renders the demo session into a PNG instead (bench_screenshot.cpp).
//
//   kdxbench [--latency MS] [--rounds N] [--csv] [--only TEXT] [--no-polling-rows]
//            [--bus-thread 0|1] [--platform NAME] [--label TEXT]
// (--label prints the rows only, each led by TEXT: scripts/bench.sh joins its runs into one table)
//   kdxbench --polling [--ticks N] [--csv] [--platform NAME]
//   kdxbench --memory [--csv] [--platform NAME]
//   kdxbench --bridge [--latency MS] [--csv]
//   kdxbench --screenshot FILE.png
#include "BenchSupport.h"

#include "base/ProgramState.h"
#include "base/Texts.h"
#include "base/WindowTable.h"
#include "bus/BusFaden.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QScopeGuard>
#include <QSet>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <ctime>

bool PollingBench(QTextStream& aus, bool csv, int takte);
bool SpeicherBench(QTextStream& aus, bool csv);
bool Bildschirmfoto(const QString& datei);
bool BrueckenBench(QTextStream& aus, bool csv, int latenz);

namespace {

constexpr double Bild = 16.0; // one frame, ms

double CpuSekunden() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Ergebnis {
    qint64 anfragen = 0; // the operation's own
    qint64 abfragen = 0; // the other windows' polling requests meanwhile
    double wandMs = 0;
    double stillstandMs = 0;   // raw
    int laengsterAufrufMs = 0; // the longest single library call (the scan asks every participant)
    double eigenMs = 0;        // less the run-queue wait
    double cpuUsProAnfrage = -1;
    qint64 uhrMs = 0; // time waited on the program clock
    int wartephasen = 0;
    bool abgebrochen = false; // the polling had to be stopped for the transfer to end
};

struct Lauf {
    QString etikett; // --label: rows only, each led by this column (scripts/bench.sh joins runs)
    int latenz = 20;
    int runden = 5;
    bool csv = false;
    bool mitFaden = true;
    bool abfrageZeilen = true;
};

// The offscreen platform's notes about what it cannot do (raise a window) say nothing about the
// program; everything else still goes to standard error.
void Meldungsfilter(QtMsgType typ, const QMessageLogContext& kontext, const QString& text) {
    if (typ == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(typ, kontext, text)));
}

// With latency, on the real clock: what the user sees. With abfragen the other demo windows are
// open and the polling timer runs (the first tick already under way when the run starts).
Ergebnis MitLatenz(const BenchOperation& op, BenchUmgebung& u, Stillstandsmesser& messer, const Lauf& lauf,
                   bool abfragen, double fristMs) {
    Ergebnis e;
    if (abfragen) {
        for (int adresse : DemoAdressen())
            if (adresse != op.uebertragungAn)
                u.Oeffne(adresse);
    }
    if (op.vorbereiten)
        op.vorbereiten(u);
    Ausklingen();
    u.bus.latencyMs = lauf.latenz;
    u.bus.clearLog();
    QTimer frist;
    if (abfragen) {
        // The run starts once the polling is under way: its first request has been answered.
        u.hauptfenster->Timer()->start();
        QElapsedTimer anlauf;
        anlauf.start();
        while (u.bus.log().isEmpty() && anlauf.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        u.bus.clearLog();
        // A transfer that cannot end while the others are polled gets them stopped, marked.
        frist.setSingleShot(true);
        QObject::connect(&frist, &QTimer::timeout, [&] {
            e.abgebrochen = true;
            u.hauptfenster->Timer()->stop();
        });
        frist.start(int(fristMs));
    }
    {
        ZaehlendeUhr uhr;
        messer.Start();
        QElapsedTimer wand;
        wand.start();
        // Without the bus thread the polling's requests block the user-interface thread too, one
        // per turn of the event loop (with the bus thread they go on its thread meanwhile): their
        // exchanges are not the run's requests, and outside the run's waits on the clock (which
        // count whole) their time is not the run's wall time. Each stall they cause still counts.
        QSet<qsizetype> abfrageIndizes;
        qint64 abfrageNs = 0;
        qint64 abfrageAnfang = 0;
        qsizetype protokollVorher = 0;
        SetzeNebenbeiBeobachter([&](bool anfang) {
            if (anfang) {
                abfrageAnfang = wand.nsecsElapsed();
                protokollVorher = u.bus.log().size();
                return;
            }
            if (!uhr.Wartet())
                abfrageNs += wand.nsecsElapsed() - abfrageAnfang;
            for (qsizetype i = protokollVorher; i < u.bus.log().size(); ++i)
                abfrageIndizes.insert(i);
        });
        const auto beobachterWeg = qScopeGuard([] { SetzeNebenbeiBeobachter({}); });
        op.ausfuehren(u);
        Ausklingen();
        e.wandMs = double(wand.nsecsElapsed() - abfrageNs) / 1e6;
        messer.Stopp();
        e.uhrMs = uhr.GewartetMs();
        e.laengsterAufrufMs = u.bus.longestCallMs;
        e.wartephasen = uhr.Wartephasen();
        // What the polling asks after the end is not the run's.
        const QVector<SimBus::LogEntry> protokoll = u.bus.log();
        QVector<SimBus::LogEntry> eigene;
        for (qsizetype i = 0; i < protokoll.size(); ++i) {
            if (!abfrageIndizes.contains(i))
                eigene.append(protokoll[i]);
        }
        e.anfragen = op.austausche ? op.austausche(u)
                                   : (abfragen ? u.AnfragenAn(eigene, op.uebertragungAn) : eigene.size());
        e.abfragen = abfragen ? protokoll.size() - e.anfragen : 0;
    }
    frist.stop();
    u.hauptfenster->Timer()->stop();
    while (u.hauptfenster->TickLaeuft())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    e.stillstandMs = messer.RohMs();
    e.eigenMs = messer.EigenMs();

    u.bus.latencyMs = 0;
    if (op.aufraeumen)
        op.aufraeumen(u);
    u.AlleSchliessen();
    return e;
}

// No latency, waits at once: the program's own CPU time per request.
double CpuProAnfrage(const BenchOperation& op, BenchUmgebung& u, int runden) {
    qint64 anfragen = 0;
    double cpu = 0;
    for (int r = 0; r < runden; ++r) {
        if (op.vorbereiten)
            op.vorbereiten(u);
        Ausklingen();
        std::unique_ptr<TestClock> testuhr;
        if (op.wartetAufUhr)
            testuhr = std::make_unique<TestClock>();
        u.testuhr = testuhr.get();
        u.bus.clearLog();
        const double vorher = CpuSekunden();
        op.ausfuehren(u);
        Ausklingen();
        cpu += CpuSekunden() - vorher;
        anfragen += op.austausche ? op.austausche(u) : u.bus.log().size();
        u.testuhr = nullptr;
        testuhr.reset();
        if (op.aufraeumen)
            op.aufraeumen(u);
    }
    return anfragen > 0 ? cpu * 1e6 / double(anfragen) : 0.0;
}

// Prints one row; false when it missed a target.
bool Zeile(QTextStream& aus, const Lauf& lauf, const QString& name, const Ergebnis& e, bool abfragen) {
    // Without the bus thread nothing is served inside one library call: the scan, which asks every
    // participant in one call, counts as the exchange it is.
    const double stillstandGrenze = lauf.mitFaden ? Bild : qMax(lauf.latenz, e.laengsterAufrufMs) + 5.0;
    // With the bus thread a polling exchange may be in flight when the run starts and when each of
    // its waits ends; with BusThread=0 the ticks must not come between two of its requests.
    const double faktor = abfragen && !lauf.mitFaden ? 1.1 : 1.05;
    const qint64 imFlug = abfragen && lauf.mitFaden ? 1 + e.wartephasen : 0;
    const double wandGrenze =
        faktor * double(e.anfragen) * lauf.latenz + double(imFlug * lauf.latenz) + double(e.uhrMs) + 5.0;
    const bool stillstandGut = e.eigenMs <= stillstandGrenze;
    const bool cpuGut = e.cpuUsProAnfrage <= 800.0;
    const bool wandGut = e.wandMs <= wandGrenze && !e.abgebrochen;
    if (lauf.csv) {
        aus << name << ',' << e.anfragen << ',' << QString::number(e.wandMs, 'f', 1) << ','
            << QString::number(e.stillstandMs, 'f', 1) << ','
            << (e.cpuUsProAnfrage >= 0 ? QString::number(e.cpuUsProAnfrage, 'f', 1) : QString()) << ','
            << QString::number(e.eigenMs, 'f', 1) << '\n';
    } else {
        QStringList verfehlt;
        if (!stillstandGut)
            verfehlt << QStringLiteral("stall");
        if (!cpuGut)
            verfehlt << QStringLiteral("cpu");
        if (!wandGut)
            verfehlt << QStringLiteral("wall");
        QString ziele =
            verfehlt.isEmpty() ? QStringLiteral("met") : QStringLiteral("missed: ") + verfehlt.join(u' ');
        if (abfragen)
            ziele += QStringLiteral(" (%1 polling requests%2)")
                         .arg(e.abfragen)
                         .arg(e.abgebrochen ? QStringLiteral(", polling stopped to let it end") : QString());
        if (!lauf.etikett.isEmpty())
            aus << QStringLiteral("%1 ").arg(lauf.etikett, -24);
        aus << QStringLiteral("%1 %2 %3 %4 %5 %6  %7\n")
                   .arg(name.left(46), -46)
                   .arg(e.anfragen, 8)
                   .arg(e.wandMs, 10, 'f', 1)
                   .arg(e.stillstandMs, 10, 'f', 1)
                   .arg(e.eigenMs, 10, 'f', 1)
                   .arg(e.cpuUsProAnfrage >= 0 ? QString::number(e.cpuUsProAnfrage, 'f', 1)
                                               : QStringLiteral("-"),
                        12)
                   .arg(ziele);
    }
    aus.flush();
    return stillstandGut && cpuGut && wandGut;
}

// The value after an option, or an empty text where it is missing.
QString Wert(const QStringList& argumente, int& i) {
    return i + 1 < argumente.size() ? argumente[++i] : QString();
}

} // namespace

int main(int argc, char* argv[]) {
    // The window system is chosen before the application starts.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--platform") == 0)
            qputenv("QT_QPA_PLATFORM", argv[i + 1]);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qgetenv("QT_QPA_PLATFORM").startsWith("xcb") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "kdxbench --platform xcb needs an X server: DISPLAY is not set "
                             "(scripts/bench.sh starts Xvfb).\n");
        return 2;
    }
    qInstallMessageHandler(&Meldungsfilter);
    QApplication app(argc, argv);
    Lauf lauf;
    QString nur;
    QString bildschirmfoto;
    bool abfragen = false;
    bool speicher = false;
    bool bruecke = false;
    int takte = 20;
    const QStringList argumente = app.arguments();
    for (int i = 1; i < argumente.size(); ++i) {
        const QString& a = argumente[i];
        if (a == QStringLiteral("--csv"))
            lauf.csv = true;
        else if (a == QStringLiteral("--latency"))
            lauf.latenz = qMax(1, Wert(argumente, i).toInt());
        else if (a == QStringLiteral("--rounds"))
            lauf.runden = qMax(1, Wert(argumente, i).toInt());
        else if (a == QStringLiteral("--only"))
            nur = Wert(argumente, i);
        else if (a == QStringLiteral("--screenshot"))
            bildschirmfoto = Wert(argumente, i);
        else if (a == QStringLiteral("--bridge"))
            bruecke = true;
        else if (a == QStringLiteral("--polling"))
            abfragen = true;
        else if (a == QStringLiteral("--memory"))
            speicher = true;
        else if (a == QStringLiteral("--label"))
            lauf.etikett = Wert(argumente, i);
        else if (a == QStringLiteral("--no-polling-rows"))
            lauf.abfrageZeilen = false;
        else if (a == QStringLiteral("--ticks"))
            takte = qMax(1, Wert(argumente, i).toInt());
        else if (a == QStringLiteral("--bus-thread"))
            qputenv("KDX_BUS_THREAD", Wert(argumente, i).toLatin1());
        else if (a == QStringLiteral("--platform"))
            Wert(argumente, i);
        else {
            QTextStream(stderr) << "kdxbench: unknown option " << a << " (see bench/bench_main.cpp)\n";
            return 2;
        }
    }
    if (!bildschirmfoto.isEmpty())
        return Bildschirmfoto(bildschirmfoto) ? 0 : 1;
    if (speicher) {
        QTextStream aus(stdout);
        LanguageOffset = 2000;
        BusTextOffset = 4096;
        return SpeicherBench(aus, lauf.csv) ? 0 : 1;
    }
    if (bruecke || abfragen) {
        TemporarySettings einstellungen;
        ScriptedMessages meldungen;
        QTextStream aus(stdout);
        LanguageOffset = 2000;
        BusTextOffset = 4096;
        if (bruecke)
            return BrueckenBench(aus, lauf.csv, lauf.latenz) ? 0 : 1;
        return PollingBench(aus, lauf.csv, takte) ? 0 : 1;
    }

    BenchUmgebung umgebung;
    lauf.mitFaden = BusFadenEingestellt();
    QTextStream aus(stdout);
    if (lauf.csv)
        aus << "operation,requests,wall_ms,stall_ms,cpu_us_per_request,own_stall_ms\n";
    else if (lauf.etikett.isEmpty())
        aus << QStringLiteral("Bus latency %1 ms per request (blocking), %2, platform %3, %4 rounds at no "
                              "latency\nOwn stall: the stall less the run-queue wait of the user-interface "
                              "thread%5\n\n%6 %7 %8 %9 %10 %11  %12\n")
                   .arg(lauf.latenz)
                   .arg(lauf.mitFaden ? QStringLiteral("bus thread") : QStringLiteral("BusThread=0"))
                   .arg(QGuiApplication::platformName())
                   .arg(lauf.runden)
                   .arg(Laufschlangenwartezeit() < 0 ? QStringLiteral(" (not told by this system: own = raw)")
                                                     : QString())
                   .arg(QStringLiteral("Operation"), -46)
                   .arg(QStringLiteral("Requests"), 8)
                   .arg(QStringLiteral("Wall [ms]"), 10)
                   .arg(QStringLiteral("Stall [ms]"), 10)
                   .arg(QStringLiteral("Own [ms]"), 10)
                   .arg(QStringLiteral("CPU/req [us]"), 12)
                   .arg(QStringLiteral("Targets"));
    bool alleGut = true;
    Stillstandsmesser messer;
    for (const BenchOperation& op : BenchOperationen()) {
        if (!nur.isEmpty() && !op.name.contains(nur))
            continue;
        Ergebnis e = MitLatenz(op, umgebung, messer, lauf, false, 0);
        e.cpuUsProAnfrage = CpuProAnfrage(op, umgebung, lauf.runden);
        alleGut = Zeile(aus, lauf, op.name, e, false) && alleGut;
        if (op.uebertragungAn > 0 && lauf.abfrageZeilen) {
            // Past twice the time it takes alone a transfer has missed its target by far.
            const double frist = qMax(5000.0, 2.0 * e.wandMs + 2000.0);
            const Ergebnis p = MitLatenz(op, umgebung, messer, lauf, true, frist);
            alleGut = Zeile(aus, lauf, op.name + QStringLiteral(" +polling"), p, true) && alleGut;
        }
        if (op.zusatz) {
            const BenchZusatz z = op.zusatz(umgebung);
            alleGut = alleGut && z.erreicht;
            if (lauf.csv)
                QTextStream(stderr) << op.name << ": " << z.text << '\n';
            else
                aus << QStringLiteral("%1    %2  %3\n")
                           .arg(lauf.etikett.isEmpty() ? QString()
                                                       : QStringLiteral("%1 ").arg(lauf.etikett, -24))
                           .arg(z.text, z.erreicht ? QStringLiteral("met") : QStringLiteral("missed"));
        }
        aus.flush();
    }
    // Each message once, with how often it came.
    QMap<QString, int> meldungen;
    for (const QString& t : umgebung.meldungen.texts())
        ++meldungen[t];
    if (!meldungen.isEmpty()) {
        QTextStream fehler(stderr);
        QTextStream& ziel = lauf.csv || !lauf.etikett.isEmpty() ? fehler : aus;
        ziel << "\nMessages during the run:\n";
        for (auto it = meldungen.cbegin(); it != meldungen.cend(); ++it)
            ziel << QStringLiteral("  %1 x %2\n").arg(it.value()).arg(it.key());
    }
    aus.flush();
    return alleGut ? 0 : 1;
}
