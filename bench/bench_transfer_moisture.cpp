// The moisture meter's user curves: reading all four, writing all four, and the internal value
// .REF whose measurement settles on the second poll.
#include "BenchSupport.h"

#include "window/frm_KDX.h"
#include "window/model/FamilyTable.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

// Base address 2, the demo moisture meter with four user curves.
constexpr int Feuchtemesser = 2;

frm_KDX* fenster = nullptr;

void KurvenseiteOeffnen(BenchUmgebung& u) {
    fenster = u.Oeffne(Feuchtemesser);
    Control<QTabWidget>(fenster, QStringLiteral("Register"))->setCurrentIndex(Seite::Feuchtekurven);
}

void Klick(const char* knopf) {
    // Clicks the named button directly, so the window must be open and must hold a button of that
    // object name.
    Control<QPushButton>(fenster, QString::fromLatin1(knopf))->click();
}

void Schliessen(BenchUmgebung& u) {
    u.AlleSchliessen();
    fenster = nullptr;
}

bool Registriere() {
    // Takes each operation by value and points it at the moisture meter before registering it.
    const auto registriere = [](BenchOperation op) {
        op.uebertragungAn = Feuchtemesser;
        RegistriereBenchOperation(op);
    };
    registriere({QStringLiteral("moisture curves read"), KurvenseiteOeffnen,
                 [](BenchUmgebung&) { Klick("btn_465UserTabOpen"); }, Schliessen, false});
    registriere(
        {QStringLiteral("moisture curves write"),
         [](BenchUmgebung& u) {
             KurvenseiteOeffnen(u);
             // The user table is opened before the factory-setting buttons are clicked, one for
             // each of the four curves (indices 0 to 3).
             Klick("btn_465UserTabOpen");
             // Every curve differs from the instrument.
             for (int i = 0; i < 4; ++i)
                 Control<QPushButton>(fenster, QStringLiteral("btn_465Werkseinstellung(%1)").arg(i))->click();
             // Queues Ja as the answer to a message raised during the write, so no user has to
             // answer it.
             u.meldungen.answers << MeldungAntwort::Ja;
         },
         [](BenchUmgebung&) { Klick("btn_465CopyEditToKDX"); }, Schliessen, false});
    registriere({QStringLiteral("moisture .REF settling on the second poll"),
                 [](BenchUmgebung& u) {
                     // Lowers the settling time from the 5000 ms the demo bus gives this
                     // instrument to 3000 ms, before the page opens.
                     u.bus.instrumentAtBase(Feuchtemesser)->refSettleMs = 3000;
                     KurvenseiteOeffnen(u);
                 },
                 [](BenchUmgebung&) { Klick("btn_465ReadR"); }, Schliessen, true});
    return true;
}

const bool registriert = Registriere();

} // namespace
