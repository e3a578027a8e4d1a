// The material page of the demo moisture meter (address 2): its filling when the user brings it
// to the front (the counts, the choice and the eight favourites, 14 parameter reads), and the
// user's change of the material choice (the other option), which writes it and reads the page
// again.
#include "BenchSupport.h"

#include "window/frm_KDX.h"
#include "window/model/FamilyTable.h"

#include <QRadioButton>
#include <QTabWidget>

namespace {

constexpr int Feuchtemesser = 2;
frm_KDX* fenster = nullptr;

void Schliessen(BenchUmgebung& u) {
    u.AlleSchliessen();
    fenster = nullptr;
}

// The option the instrument does not have now.
QRadioButton* AndereWahl() {
    for (int o = 0; o < 2; ++o) {
        auto* knopf = Control<QRadioButton>(fenster, QStringLiteral("opt_46Materialwahl(%1)").arg(o));
        if (knopf && !knopf->isChecked())
            return knopf;
    }
    return nullptr;
}

bool Registriere() {
    BenchOperation fuellen{
        QStringLiteral("fill material page"), [](BenchUmgebung& u) { fenster = u.Oeffne(Feuchtemesser); },
        [](BenchUmgebung&) { fenster->Register->setCurrentIndex(Seite::Materialwahl); }, Schliessen, false};
    fuellen.uebertragungAn = Feuchtemesser;
    RegistriereBenchOperation(fuellen);
    BenchOperation wahl{QStringLiteral("write material choice"),
                        [](BenchUmgebung& u) {
                            fenster = u.Oeffne(Feuchtemesser);
                            fenster->Register->setCurrentIndex(Seite::Materialwahl);
                        },
                        [](BenchUmgebung&) {
                            if (QRadioButton* knopf = AndereWahl())
                                knopf->click();
                        },
                        Schliessen, false};
    wahl.uebertragungAn = Feuchtemesser;
    return RegistriereBenchOperation(wahl);
}

const bool registriert = Registriere();

} // namespace
