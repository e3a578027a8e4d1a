#pragma once

// The benchmark's frame: a demo bus with a main window, a list of operations, and the
// measurement of each at a blocking bus latency (requests, wall time, longest event-loop stall)
// and at no latency (the program's own CPU time per request).
#include "TestBench.h"

#include "shell/MainWindow.h"
#include "sim/SimBus.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "base/Clock.h"

class frm_KDX;

// The base addresses of the demo bus's instruments (thermometer, moisture, material,
// conductivity, pressure, pH).
const QList<int>& DemoAdressen();

// The user-interface thread's time spent waiting on a run queue so far, in ns, from
// /proc/self/task/<tid>/schedstat (second field); -1 where the system does not tell. Read on the
// thread it describes, so every wait before the call is counted.
qint64 Laufschlangenwartezeit();

// The real clock, installed for a measured run: counts the time spent in its waits (the
// instrument's time, which the wall-time rule adds) and the waits that came apart (a request
// between them), each of which may find a polling exchange in flight when it ends.
class ZaehlendeUhr : public Clock {
public:
    ZaehlendeUhr();
    ~ZaehlendeUhr() override;
    qint64 tickMs() override { return echt.tickMs(); }
    QDateTime now() override { return echt.now(); }
    void wait(qint64 ms) override;
    qint64 GewartetMs() const { return gewartetNs / 1000000; }
    int Wartephasen() const { return phasen; }
    bool Wartet() const { return tiefe > 0; }

private:
    Clock& echt;
    QElapsedTimer uhr;
    qint64 gewartetNs = 0;
    qint64 letztesEnde = -1;
    int tiefe = 0;
    int phasen = 0;
};

// The longest gap between two services of the event loop, seen by a 1 ms timer: raw, and the
// program's own, the gap less the user-interface thread's run-queue wait within it (a loaded
// machine that keeps the thread from running is not the program's stall).
class Stillstandsmesser {
public:
    Stillstandsmesser();
    ~Stillstandsmesser();
    void Start();
    void Stopp();
    double RohMs() const { return roh / 1e6; }
    double EigenMs() const { return eigen / 1e6; }

private:
    void Bedient();
    QTimer timer;
    QElapsedTimer uhr;
    int schedstat = -1;
    qint64 letzte = 0;
    qint64 letzteWartezeit = 0;
    qint64 roh = 0;
    qint64 eigen = 0;
    qint64 Wartezeit() const;
};

struct BenchUmgebung {
    BenchUmgebung();
    ~BenchUmgebung();
    TemporarySettings einstellungen; // the user's settings stay untouched
    ScriptedMessages meldungen;      // no message box can stop the run
    TestClock* testuhr = nullptr;    // set while the no-latency pass runs waits at once
    SimBus bus;
    std::unique_ptr<MDI> hauptfenster;

    // Opens the instrument window of the demo instrument at this address (port opened first).
    frm_KDX* Oeffne(int adresse);
    void AlleSchliessen();
    // The requests of a log to the instrument at this base address (any of its channels).
    qint64 AnfragenAn(const QVector<SimBus::LogEntry>& protokoll, int basis);
};

// A further figure of an operation: its line of text and whether it met its target.
struct BenchZusatz {
    QString text;
    bool erreicht = true;
};

// One operation of the benchmark. vorbereiten runs before each measured run (not measured; what
// it left queued runs before the measurement starts), ausfuehren is measured together with the
// events it leaves queued (the repaint of its result), aufraeumen runs after it (not measured).
struct BenchOperation {
    QString name;
    std::function<void(BenchUmgebung&)> vorbereiten;
    std::function<void(BenchUmgebung&)> ausfuehren;
    std::function<void(BenchUmgebung&)> aufraeumen;
    // Waits on the program clock are skipped in the no-latency pass (a test clock runs them at
    // once), so CPU per request is the program's work, not the instrument's time.
    bool wartetAufUhr = false;
    // A further figure of the operation's own, measured after the common ones (printed below the
    // operation's row; on standard error with --csv).
    std::function<BenchZusatz(BenchUmgebung&)> zusatz = {};
    // A transfer with the instrument at this base address: it also runs while the other demo
    // windows are open and polled ("<name> +polling"), its own requests counted by address.
    int uebertragungAn = 0;
    // The exchanges of a run where the request log does not list them all (the scan's); the
    // log's count where empty.
    std::function<qint64(BenchUmgebung&)> austausche = {};
};

// Lets the event loop run until nothing is pending: the layout, paint and deletions that what
// came before left queued (at most 100 passes, a running timer may keep it busy).
void Ausklingen();

// Adds an operation to the benchmark (call from a static initialiser of a bench/ file).
bool RegistriereBenchOperation(BenchOperation operation);
const QList<BenchOperation>& BenchOperationen();
