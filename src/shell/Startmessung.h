#pragma once

class QWidget;

// Start-up measurement (scripts/bench.sh): with KDX_STARTUP_PROBE=<launch time in ns since the
// epoch, e.g. $(date +%s%N)> in the environment, the program prints one line to standard output
// once its main window was first exposed and painted, and quits:
//   startup_ms <ms since the launch> runqueue_ms <the main thread's wait on a run queue> cpu_ms <process CPU>
// Without the variable nothing changes.
void StartmessungEinrichten(QWidget& hauptfenster);
