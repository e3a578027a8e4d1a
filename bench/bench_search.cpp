// The search dialog (frm_KDXOeffnen): its scan of the bus (the port's opening with its probe and
// the scan, which asks each participant), and its OK with every demo instrument ticked, which
// opens all six windows at once.
#include "BenchSupport.h"

#include "base/ProgramState.h"
#include "search/frm_KDXOeffnen.h"

#include <QCoreApplication>

namespace {

// The dialog as the user sees it before the scan: nothing found yet, the port not in use.
frm_KDXOeffnen* Zeigen(BenchUmgebung& u) {
    if (u.bus.isOpen())
        u.bus.KLCloseCom();
    SchnittstelleBelegt = false;
    GefundeneGeraete = 0;
    frm_KDXOeffnen* dialog = frm_KDXOeffnen::Laden(u.hauptfenster.get());
    dialog->WarteAnzeigen();
    dialog->show();
    return dialog;
}

void Schliessen(BenchUmgebung& u) {
    frm_KDXOeffnen::Entladen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    u.AlleSchliessen();
}

bool Registriere() {
    BenchOperation suche{QStringLiteral("search over the bus"), [](BenchUmgebung& u) { Zeigen(u); },
                         [](BenchUmgebung&) { frm_KDXOeffnen::Geladen()->Aktivierung(); }, Schliessen, false};
    suche.austausche = [](BenchUmgebung& u) { return qint64(u.bus.log().size() + u.bus.scanSize()); };
    RegistriereBenchOperation(suche);
    RegistriereBenchOperation({QStringLiteral("open all demo instruments from the search"),
                               [](BenchUmgebung& u) { Zeigen(u)->Aktivierung(); },
                               [](BenchUmgebung&) { frm_KDXOeffnen::Geladen()->btn_Ok_Click(); }, Schliessen,
                               false});
    return true;
}

const bool registriert = Registriere();

} // namespace
