// The user reads the measured resistance of the demo thermometer (address 1) on its user-curve
// page: the correction guard, the trigger, the 9-second wait on the instrument, the two halves.
// Besides the common figures: the CPU the program uses during the real wait (a busy wait would
// take a whole core).
#include "BenchSupport.h"

#include "window/frm_KDX.h"
#include "window/model/FamilyTable.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTabWidget>
#include <ctime>

namespace {

frm_KDX* fenster = nullptr;

void Vorbereiten(BenchUmgebung& u) {
    fenster = u.Oeffne(1);
    // Entering the page reads the curve; the read button needs it.
    fenster->Register->setCurrentIndex(Seite::Userkurve);
}

void Lesen(BenchUmgebung&) {
    Control<QPushButton>(fenster, QStringLiteral("btn_41ReadR"))->click();
}

void Aufraeumen(BenchUmgebung& u) {
    u.AlleSchliessen();
    fenster = nullptr;
}

double CpuSekunden() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// One more reading on the real clock without latency: the CPU used over its wall time.
BenchZusatz CpuWaehrendDerWartezeit(BenchUmgebung& u) {
    Vorbereiten(u);
    Ausklingen();
    QElapsedTimer wand;
    const double vorher = CpuSekunden();
    wand.start();
    Lesen(u);
    Ausklingen();
    const double anteil = (CpuSekunden() - vorher) / (double(wand.nsecsElapsed()) / 1e9) * 100.0;
    Aufraeumen(u);
    return {
        QStringLiteral("CPU during the 9 s wait: %1 % of one core (target <= 2 %)").arg(anteil, 0, 'f', 2),
        anteil <= 2.0};
}

bool Registriere() {
    BenchOperation op{
        QStringLiteral("reference capture"), Vorbereiten, Lesen, Aufraeumen, true, CpuWaehrendDerWartezeit};
    op.uebertragungAn = 1;
    return RegistriereBenchOperation(op);
}

const bool registriert = Registriere();

} // namespace
