// The configuration of the demo pressure meter: read from the instrument and written back.
#include "BenchSupport.h"

#include "window/model/FamilyTable.h"
#include "window/frm_KDX.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

constexpr int Druckmesser = 6;
frm_KDX* fenster = nullptr;

void Klick(const char* knopf) {
    if (auto* k = Control<QPushButton>(fenster, QString::fromLatin1(knopf)))
        k->click();
}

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

bool Registriere() {
    RegistriereBenchOperation({QStringLiteral("read pressure configuration"),
                               [](BenchUmgebung& u) { Oeffnen(u, false); },
                               [](BenchUmgebung&) { Klick("btn_82Konf_laden"); }, Schliessen, false});
    RegistriereBenchOperation({QStringLiteral("write pressure configuration"),
                               [](BenchUmgebung& u) { Oeffnen(u, true); },
                               [](BenchUmgebung&) { Klick("btn_82Konf_speichern"); }, Schliessen, false});
    return true;
}
const bool registriert = Registriere();

} // namespace
