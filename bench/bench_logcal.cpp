// The logger identifiers of the demo pH meter (read and write) and the calibration histories of
// the demo pH and conductivity meters.
#include "BenchSupport.h"

#include "pages/CalibrationHistoryPage.h"
#include "pages/LoggerIdPage.h"
#include "window/frm_KDX.h"
#include "window/model/FamilyTable.h"

namespace {

// The base addresses of the demo pH meter (7) and conductivity meter (4), both in DemoAdressen.
constexpr int PhMeter = 7;
constexpr int Leitfaehigkeit = 4;

// Opens the window at this address and returns its page at index as Seite; null when no window
// opens or that page is of another type.
template <typename Seite> Seite* Offen(BenchUmgebung& u, int adresse, int index) {
    frm_KDX* w = u.Oeffne(adresse);
    return w ? dynamic_cast<Seite*>(w->SeiteBei(index)) : nullptr;
}

// Shared by each operation's lambdas, which capture nothing: ausfuehren uses the page that
// vorbereiten stored here.
LoggerIdPage* ids = nullptr;
CalibrationHistoryPage* historie = nullptr;

// Clears the pointers together with the windows, so none points into a closed page.
void Schliessen(BenchUmgebung& u) {
    ids = nullptr;
    historie = nullptr;
    u.AlleSchliessen();
}

bool Registriere() {
    // With uebertragungAn set, each operation also runs as a "+polling" row, with its requests
    // counted at this base address.
    const auto registriere = [](BenchOperation op, int adresse) {
        op.uebertragungAn = adresse;
        RegistriereBenchOperation(op);
    };
    registriere({QStringLiteral("read identifiers"),
                 [](BenchUmgebung& u) { ids = Offen<LoggerIdPage>(u, PhMeter, Seite::LoggerIds); },
                 [](BenchUmgebung&) { ids->btn_LID_Laden_Click(); }, Schliessen, false},
                PhMeter);
    registriere({QStringLiteral("write identifiers"),
                 [](BenchUmgebung& u) {
                     // The write needs the identifiers read first; the scripted Yes answers the
                     // question before the write.
                     ids = Offen<LoggerIdPage>(u, PhMeter, Seite::LoggerIds);
                     ids->btn_LID_Laden_Click();
                     u.meldungen.answers = {MeldungAntwort::Ja};
                 },
                 [](BenchUmgebung&) { ids->btn_LID_speichern_Click(); },
                 [](BenchUmgebung& u) {
                     // The question before the write is expected; anything else stays listed.
                     u.meldungen.messages.removeIf([](const ScriptedMessages::Message& m) {
                         return m.buttons == MeldungKnoepfe::JaNein;
                     });
                     Schliessen(u);
                 },
                 false},
                PhMeter);
    for (const auto& [name, adresse] :
         {std::pair{"read pH history", PhMeter}, std::pair{"read conductivity history", Leitfaehigkeit}}) {
        // Copied so each lambda keeps its own address after the loop's list is gone.
        const int a = adresse;
        registriere({QString::fromLatin1(name),
                     [a](BenchUmgebung& u) {
                         historie = Offen<CalibrationHistoryPage>(u, a, Seite::Kalibrierhistorie);
                     },
                     [](BenchUmgebung&) { historie->btn_KalData_laden_Click(); }, Schliessen, false},
                    a);
    }
    return true;
}

// Runs at static initialisation, before main reads BenchOperationen.
const bool registriert = Registriere();

} // namespace
