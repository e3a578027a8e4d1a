// Pages that fill themselves when the user brings them to the front: the moisture meter's user
// curves (address 2), and the alarm page and the page of corrections and power-off of the
// two-channel pH meter (address 7).
#include "BenchSupport.h"

#include "window/frm_KDX.h"
#include "window/model/FamilyTable.h"

#include <QTabWidget>

namespace {

frm_KDX* fenster = nullptr;

void Schliessen(BenchUmgebung& u) {
    u.AlleSchliessen();
    fenster = nullptr;
}

bool Registriere() {
    struct Eintritt {
        const char* name;
        int adresse;
        int seite;
    };
    static const Eintritt eintritte[] = {{"enter moisture curves page", 2, Seite::Feuchtekurven},
                                         {"enter alarm page", 7, Seite::Alarm},
                                         {"enter corrections and power-off page", 7, Seite::Weiteres}};
    for (const Eintritt& e : eintritte) {
        const int adresse = e.adresse;
        const int seite = e.seite;
        BenchOperation op{
            QString::fromLatin1(e.name), [adresse](BenchUmgebung& u) { fenster = u.Oeffne(adresse); },
            [seite](BenchUmgebung&) { fenster->Register->setCurrentIndex(seite); }, Schliessen, false};
        op.uebertragungAn = adresse;
        RegistriereBenchOperation(op);
    }
    return true;
}

const bool registriert = Registriere();

} // namespace
