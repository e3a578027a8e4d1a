// kdxbench --bridge: the simulator's library (libkdxbus_sim.so) in the program and in the native
// bridge process. The round trip of one call, wall and CPU, each way (and under wine64 with the
// 64-bit bridge and test DLL when they are beside the benchmark); then the search and the load of
// every demo window through the bridge: requests, wall at a blocking latency, CPU per request at
// none. Targets: CPU <= 0.8 ms per request, wall <= 1.05 x requests x latency.
#include "BenchSupport.h"

#include "base/ProgramState.h"
#include "base/WindowTable.h"
#include "bus/BibliotheksWahl.h"
#include "bus/BridgeBusLibrary.h"
#include "bus/CurrentBus.h"
#include "bus/LoadedBusLibrary.h"
#include "bus/RequestCodes.h"
#include "search/frm_KDXOeffnen.h"
#include "window/InstrumentWindowFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>
#include <ctime>

namespace {

double CpuSekunden() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

QString Daneben(const QString& name) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

BrueckenAufruf Aufruf(const QString& programm, const QStringList& argumente, const QString& bibliothek) {
    BrueckenAufruf a;
    a.programm = programm;
    a.argumente = argumente;
    a.bibliothek = bibliothek;
    a.name = bibliothek;
    a.startFrist = 120;
    return a;
}

struct Rundlauf {
    double wandUs = 0;
    double cpuUs = 0;
};

// n calls of the version number and n value requests on an open port.
Rundlauf Messen(BusLibrary& bus, int n) {
    bus.KLOpenCom(1, 4800, 8);
    const double cpu = CpuSekunden();
    QElapsedTimer uhr;
    uhr.start();
    for (int i = 0; i < n; ++i) {
        bus.GetVersionNumber();
        qint16 wort = 0;
        double wert = 0;
        qint32 zahl = 0;
        bus.KLTransmit(1, Anfrage::Messwert, &wort, &wert, &zahl);
    }
    Rundlauf r;
    r.wandUs = double(uhr.nsecsElapsed()) / 1000.0 / (2 * n);
    r.cpuUs = (CpuSekunden() - cpu) * 1e6 / (2 * n);
    bus.KLCloseCom();
    return r;
}

// Counts the exchanges (the calls the simulator's latency blocks) on their way to the library.
class Zaehler : public BusLibrary {
public:
    explicit Zaehler(BusLibrary& z) : z(z) {}
    std::atomic<qint64> anfragen = 0;
    qint32 KLOpenCom(qint32 p, qint32 s, qint32 m) override { return z.KLOpenCom(p, s, m); }
    void KLCloseCom() override { z.KLCloseCom(); }
    qint16 KLSysinit(qint32 f) override { return z.KLSysinit(f); }
    qint32 KLReadID(qint32 i) override { return z.KLReadID(i); }
    qint32 KLReadAddress(qint32 i) override { return z.KLReadAddress(i); }
    qint16 KLTransmit(qint32 a, qint32 c, qint16* w, double* v, qint32* n) override {
        ++anfragen;
        return z.KLTransmit(a, c, w, v, n);
    }
    qint16 KLTransmitString(qint32 a, qint32 c, qint16* w, quint8* b, qint32* n) override {
        ++anfragen;
        return z.KLTransmitString(a, c, w, b, n);
    }
    qint32 GetUnit(qint32 c, quint8* b) override { return z.GetUnit(c, b); }
    qint32 GetMeasurement(qint32 c, quint8* b) override { return z.GetMeasurement(c, b); }
    void GetType(qint32 i, quint8* b) override { z.GetType(i, b); }
    qint32 GetErrorMessageRet(qint32 s, quint8* b) override { return z.GetErrorMessageRet(s, b); }
    qint32 GetErrorMessageFL(double e, quint8* b) override { return z.GetErrorMessageFL(e, b); }
    qint16 GetVersionNumber() override { return z.GetVersionNumber(); }
    qint32 ConvertIntsToFloat(qint16 a, qint16 b, float* r) override { return z.ConvertIntsToFloat(a, b, r); }
    qint32 ConvertIntsToDate(qint16 a, qint16 b, double* r) override { return z.ConvertIntsToDate(a, b, r); }
    qint32 ConvertFloatToInts(float v, qint16* a, qint16* b) override {
        return z.ConvertFloatToInts(v, a, b);
    }
    qint32 SearchForComPorts(qint16* p, qint32* c) override { return z.SearchForComPorts(p, c); }

private:
    BusLibrary& z;
};

struct Lauf {
    qint64 anfragen = 0;
    double wandMs = 0;
    double cpuUsProAnfrage = 0;
};

// The search and the opening of every demo instrument with this library.
Lauf SucheUndLaden(BusLibrary& bibliothek) {
    Zaehler zaehler(bibliothek);
    ProgrammzustandZuruecksetzen();
    SetzeBus(&zaehler, QStringLiteral("bridge bench"));
    SetzeFensterFabrik(&NeuesInstrumentFenster);
    Lauf l;
    {
        MDI mdi;
        mdi.Timer()->stop();
        // Its menus as the program's start gives them (an empty menu bar changes its height with
        // the first window and lays out the whole frame again).
        mdi.SetzeTexte();
        mdi.show();
        Ausklingen();
        const double cpu = CpuSekunden();
        QElapsedTimer uhr;
        uhr.start();
        frm_KDXOeffnen::Laden(&mdi)->Aktivierung();
        if (frm_KDXOeffnen* dialog = frm_KDXOeffnen::Geladen(); dialog && GefundeneGeraete > 0)
            dialog->btn_Ok_Click();
        Ausklingen();
        l.wandMs = double(uhr.nsecsElapsed()) / 1e6;
        l.anfragen = zaehler.anfragen;
        l.cpuUsProAnfrage = l.anfragen ? (CpuSekunden() - cpu) * 1e6 / double(l.anfragen) : 0;
        frm_KDXOeffnen::Entladen();
        FenstertabelleZuruecksetzen();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetzeBus(nullptr, QString());
    SetzeFensterFabrik({});
    GeraeteListe = {QString()};
    GeraeteAdressen = {0};
    GefundeneGeraete = 0;
    SchnittstelleBelegt = false;
    return l;
}

// The same through a bridge whose simulator blocks each exchange for latenz ms.
Lauf SucheUndLadenInDerBruecke(const QString& bruecke, const QString& simulator, int latenz) {
    qputenv("KDX_SIM_LATENCY_MS", QByteArray::number(latenz));
    BridgeBusLibrary bibliothek(Aufruf(bruecke, {}, simulator));
    QString fehler;
    const bool gestartet = bibliothek.Starten(&fehler);
    qunsetenv("KDX_SIM_LATENCY_MS");
    if (!gestartet) {
        QTextStream(stderr) << fehler << '\n';
        return {};
    }
    return SucheUndLaden(bibliothek);
}

Lauf SucheUndLadenImProgramm(const QString& simulator) {
    LoadedBusLibrary geladen;
    QString fehler;
    if (!geladen.Laden(simulator, &fehler)) {
        QTextStream(stderr) << fehler << '\n';
        return {};
    }
    return SucheUndLaden(geladen);
}

} // namespace

bool BrueckenBench(QTextStream& aus, bool csv, int latenz) {
    const QString simulator = qEnvironmentVariableIsEmpty("KDX_BUS_SIM_PATH")
                                  ? Daneben(QStringLiteral("libkdxbus_sim.so"))
                                  : qEnvironmentVariable("KDX_BUS_SIM_PATH");
    const QString bruecke = Daneben(QStringLiteral("kdxbridge"));
    if (!QFileInfo::exists(simulator) || !QFileInfo::exists(bruecke)) {
        aus << "kdxbench --bridge needs " << simulator << " and " << bruecke << '\n';
        return false;
    }
    constexpr int n = 5000;
    QList<std::pair<QString, Rundlauf>> rundlaeufe;
    {
        LoadedBusLibrary geladen;
        QString fehler;
        if (geladen.Laden(simulator, &fehler))
            rundlaeufe.append({QStringLiteral("in the program"), Messen(geladen, n)});
    }
    {
        BridgeBusLibrary nativ(Aufruf(bruecke, {}, simulator));
        QString fehler;
        if (nativ.Starten(&fehler))
            rundlaeufe.append({QStringLiteral("native bridge"), Messen(nativ, n)});
        else
            aus << fehler << '\n';
    }
    // Under wine64: the 64-bit bridge with the 64-bit test DLL, when both lie beside the benchmark.
    const QString bruecke64 = Daneben(QStringLiteral("kdxbridge64.exe"));
    const QString dll64 = Daneben(QStringLiteral("kdxbus_fault64.dll"));
    const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
    // The build tree's prefix (the tests' one), never the user's.
    if (qEnvironmentVariableIsEmpty("WINEPREFIX"))
        qputenv("WINEPREFIX", Daneben(QStringLiteral("wineprefix")).toLocal8Bit());
    if (QFileInfo::exists(bruecke64) && QFileInfo::exists(dll64) && !wine.isEmpty()) {
        BrueckenAufruf a =
            Aufruf(wine, {bruecke64},
                   QStringLiteral("Z:") + QString(dll64).replace(QLatin1Char('/'), QLatin1Char('\\')));
        a.wine = true;
        BridgeBusLibrary unterWine(a);
        QString fehler;
        QElapsedTimer start;
        start.start();
        if (unterWine.Starten(&fehler)) {
            aus << "wine64 start of the 64-bit bridge: " << start.elapsed() << " ms\n";
            rundlaeufe.append({QStringLiteral("wine64 bridge (test DLL)"), Messen(unterWine, n)});
        } else {
            aus << fehler << '\n';
        }
    }

    if (csv)
        aus << "call_way,round_trip_us,cpu_us_per_call\n";
    else
        aus << QStringLiteral("Round trip per call (%1 calls)\n%2 %3 %4\n")
                   .arg(2 * n)
                   .arg(QStringLiteral("Way"), -28)
                   .arg(QStringLiteral("Wall [us]"), 10)
                   .arg(QStringLiteral("CPU [us]"), 10);
    for (const auto& [name, r] : rundlaeufe) {
        if (csv)
            aus << name << ',' << QString::number(r.wandUs, 'f', 2) << ',' << QString::number(r.cpuUs, 'f', 2)
                << '\n';
        else
            aus << QStringLiteral("%1 %2 %3\n")
                       .arg(name, -28)
                       .arg(r.wandUs, 10, 'f', 2)
                       .arg(r.cpuUs, 10, 'f', 2);
    }

    // Search and window load in the program and through the native bridge (a first run in the
    // program warms up what is built once).
    SucheUndLadenImProgramm(simulator);
    const Lauf imProgramm = SucheUndLadenImProgramm(simulator);
    const Lauf ohne = SucheUndLadenInDerBruecke(bruecke, simulator, 0);
    const Lauf mit = SucheUndLadenInDerBruecke(bruecke, simulator, latenz);
    const double zusatz = ohne.cpuUsProAnfrage - imProgramm.cpuUsProAnfrage;
    const bool cpuGut = ohne.cpuUsProAnfrage <= 800;
    const bool wandGut = mit.wandMs <= 1.05 * double(mit.anfragen) * latenz;
    if (csv)
        aus << "operation,requests,wall_ms,cpu_us_per_request\n"
            << "search and window load (program)," << imProgramm.anfragen << ','
            << QString::number(imProgramm.wandMs, 'f', 1) << ','
            << QString::number(imProgramm.cpuUsProAnfrage, 'f', 1) << "\nsearch and window load (bridge),"
            << mit.anfragen << ',' << QString::number(mit.wandMs, 'f', 1) << ','
            << QString::number(ohne.cpuUsProAnfrage, 'f', 1) << '\n';
    else
        aus << QStringLiteral(
                   "\nSearch and load of every demo window\n"
                   "in the program: requests %1, CPU %2 us per request\n"
                   "native bridge:  requests %3, wall %4 ms at %5 ms latency (target <= %6 ms: %7), "
                   "CPU %8 us per request at none (target <= 800 us: %9; the bridge adds %10 us)\n")
                   .arg(imProgramm.anfragen)
                   .arg(imProgramm.cpuUsProAnfrage, 0, 'f', 1)
                   .arg(mit.anfragen)
                   .arg(mit.wandMs, 0, 'f', 1)
                   .arg(latenz)
                   .arg(1.05 * double(mit.anfragen) * latenz, 0, 'f', 1)
                   .arg(wandGut ? QStringLiteral("met") : QStringLiteral("MISSED"))
                   .arg(ohne.cpuUsProAnfrage, 0, 'f', 1)
                   .arg(cpuGut ? QStringLiteral("met") : QStringLiteral("MISSED"))
                   .arg(zusatz, 0, 'f', 1);
    return cpuGut && wandGut && mit.anfragen > 0;
}
