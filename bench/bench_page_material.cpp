// The user brings the material page of the demo moisture meter (address 2) to the front: its
// filling reads the counts, the choice and the eight favourites, 14 parameter reads.
#include "BenchSupport.h"

#include "window/frm_KDX.h"
#include "window/model/FamilyTable.h"

#include <QTabWidget>

namespace {

frm_KDX* fenster = nullptr;

bool Registriere() {
    return RegistriereBenchOperation(
        {QStringLiteral("fill material page"), [](BenchUmgebung& u) { fenster = u.Oeffne(2); },
         [](BenchUmgebung&) { fenster->Register->setCurrentIndex(Seite::Materialwahl); },
         [](BenchUmgebung& u) {
             u.AlleSchliessen();
             fenster = nullptr;
         },
         false});
}

const bool registriert = Registriere();

} // namespace
