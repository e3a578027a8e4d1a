#pragma once

// The benchmark's frame: a demo bus with a main window, a list of operations, and the
// measurement of each at a blocking bus latency (requests, wall time, longest event-loop stall)
// and at no latency (the program's own CPU time per request).
#include "TestBench.h"

#include "shell/MainWindow.h"
#include "sim/SimBus.h"

#include <QString>
#include <functional>
#include <memory>

class frm_KDX;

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
};

// Lets the event loop run until nothing is pending: the layout, paint and deletions that what
// came before left queued (at most 100 passes, a running timer may keep it busy).
void Ausklingen();

// Adds an operation to the benchmark (call from a static initialiser of a bench/ file).
bool RegistriereBenchOperation(BenchOperation operation);
const QList<BenchOperation>& BenchOperationen();
