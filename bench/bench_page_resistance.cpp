// The user curve of the demo thermometer (address 1): the read when the user brings the curve page
// to the front (parameter 0, the count, 200 halves, the date), and the write of the standard
// curve (logger and correction checks, the write-enable word, 202 words, the date read back).
#include "BenchSupport.h"

#include "curves/resistance/ResistanceCurvePage.h"
#include "window/frm_KDX.h"
#include "window/model/FamilyTable.h"

#include <QTabWidget>

namespace {

frm_KDX* fenster = nullptr;

ResistanceCurvePage* Seite1() {
    return dynamic_cast<ResistanceCurvePage*>(fenster->SeiteBei(Seite::Userkurve));
}

void Schliessen(BenchUmgebung& u) {
    u.AlleSchliessen();
    fenster = nullptr;
}

constexpr int Thermometer = 1;

bool Registriere() {
    BenchOperation lesen{QStringLiteral("read resistance curve (page entry)"),
                         [](BenchUmgebung& u) { fenster = u.Oeffne(Thermometer); },
                         [](BenchUmgebung&) { fenster->Register->setCurrentIndex(Seite::Userkurve); },
                         &Schliessen, false};
    lesen.uebertragungAn = Thermometer;
    RegistriereBenchOperation(lesen);
    BenchOperation schreiben{QStringLiteral("write resistance curve"),
                             [](BenchUmgebung& u) {
                                 fenster = u.Oeffne(Thermometer);
                                 fenster->Register->setCurrentIndex(Seite::Userkurve);
                                 Seite1()->btn_41Pt100EN_Click();
                                 u.meldungen.answers = {MeldungAntwort::Ja};
                             },
                             [](BenchUmgebung&) { Seite1()->btn_41CopyEditToKDX_Click(); }, &Schliessen,
                             false};
    schreiben.uebertragungAn = Thermometer;
    return RegistriereBenchOperation(schreiben);
}

const bool registriert = Registriere();

} // namespace
