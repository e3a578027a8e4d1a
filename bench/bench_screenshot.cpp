// kdxbench --screenshot FILE.png: the demo session as a new user sees it, rendered into a PNG
// (scripts/screenshot.sh renews docs/screenshot.png with it). The search opens every demo
// instrument as the user's OK does; the thermometer's user curve comes to the front, sized to
// show its page whole, below the caption bars of the others.
#include "BenchSupport.h"

#include "base/ProgramState.h"
#include "base/Texts.h"
#include "base/WindowTable.h"
#include "search/frm_KDXOeffnen.h"
#include "window/frm_KDX.h"
#include "window/model/FamilyTable.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QPixmap>
#include <QStyle>
#include <QTabWidget>
#include <QTextStream>

namespace {
constexpr int VorneAdresse = 1; // the demo thermometer
const QSize Hauptfenstergroesse(1440, 960);
const QSize Vordergroesse(1250, 690);
} // namespace

bool Bildschirmfoto(const QString& datei) {
    LanguageOffset = 2000;
    BusTextOffset = 4096;
    BenchUmgebung umgebung;
    umgebung.hauptfenster->resize(Hauptfenstergroesse);
    umgebung.hauptfenster->SetzeTexte();
    QCoreApplication::processEvents();
    QTextStream fehler(stderr);

    frm_KDXOeffnen* suche = frm_KDXOeffnen::Laden(umgebung.hauptfenster.get());
    if (!suche->Aktivierung()) {
        fehler << "The search found no demo instrument.\n";
        return false;
    }
    suche->btn_Ok_Click();
    QCoreApplication::processEvents();

    // The thermometer opened first, at the top: the others move up into its place, and it goes
    // below their caption bars.
    frm_KDX* vorn = nullptr;
    QPoint naechster(0, 0);
    const int schritt = umgebung.hauptfenster->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
    for (int i = 1; i < KDXFenster.size(); ++i) {
        auto* fenster = dynamic_cast<frm_KDX*>(KDXFenster[i]);
        if (!fenster || KDXZustand[i].Geschlossen)
            continue;
        if (fenster->Basisadresse() == VorneAdresse) {
            vorn = fenster;
            continue;
        }
        fenster->move(naechster);
        naechster += QPoint(schritt, schritt);
    }
    if (!vorn) {
        fehler << "The demo thermometer at address " << VorneAdresse << " did not open.\n";
        return false;
    }
    vorn->Register->setCurrentIndex(Seite::Userkurve);
    vorn->resize(Vordergroesse);
    vorn->move(naechster);
    vorn->Aktivieren();
    QCoreApplication::processEvents();

    const bool gespeichert = umgebung.hauptfenster->grab().save(datei);
    if (!gespeichert)
        fehler << "Cannot write " << datei << ".\n";
    if (!umgebung.meldungen.messages.isEmpty())
        fehler << "Messages: " << umgebung.meldungen.texts().join(QStringLiteral(" | ")) << "\n";
    frm_KDXOeffnen::Entladen();
    umgebung.AlleSchliessen();
    return gespeichert && umgebung.meldungen.messages.isEmpty();
}
