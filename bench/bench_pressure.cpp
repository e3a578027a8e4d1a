// The configuration of the demo pressure meter: read from the instrument and written back.
#include "BenchSupport.h"

#include "window/frm_KDX.h"
#include "window/model/FamilyTable.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

// Base address 6, the pressure meter of the demo bus; both the window and the uebertragungAn of
// each operation use it.
constexpr int Druckmesser = 6;
frm_KDX* fenster = nullptr;

// Finds the button by its object name in the open window; when none is found, nothing is clicked.
void Klick(const char* knopf) {
    if (auto* k = Control<QPushButton>(fenster, QString::fromLatin1(knopf)))
        k->click();
}

// With lesen set, the configuration is read during preparation, so the write operation sends back
// what the instrument holds.
void Oeffnen(BenchUmgebung& u, bool lesen) {
    fenster = u.Oeffne(Druckmesser);
    fenster->Register->setCurrentIndex(Seite::Druck);
    if (lesen)
        Klick("btn_82Konf_laden");
}

void Schliessen(BenchUmgebung& u) {
    u.AlleSchliessen();
    fenster = nullptr;
}

// Reading prepares without a read, so its step is the first read of the page.
bool Registriere() {
    BenchOperation lesen{QStringLiteral("read pressure configuration"),
                         [](BenchUmgebung& u) { Oeffnen(u, false); },
                         [](BenchUmgebung&) { Klick("btn_82Konf_laden"); }, Schliessen, false};
    lesen.uebertragungAn = Druckmesser;
    RegistriereBenchOperation(lesen);
    BenchOperation schreiben{QStringLiteral("write pressure configuration"),
                             [](BenchUmgebung& u) { Oeffnen(u, true); },
                             [](BenchUmgebung&) { Klick("btn_82Konf_speichern"); }, Schliessen, false};
    schreiben.uebertragungAn = Druckmesser;
    RegistriereBenchOperation(schreiben);
    return true;
}
// Registration runs during static initialization, before any benchmark code can look for the
// operations.
const bool registriert = Registriere();

} // namespace
