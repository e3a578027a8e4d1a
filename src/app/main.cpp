#include "bus/BusChoice.h"
#include "bus/CurrentBus.h"
#include "bus/LoadedBusLibrary.h"
#include "curves/resistance/model/Konstanten.h"
#include "shell/Bilder.h"
#include "shell/Einstellungen.h"
#include "shell/EinzelInstanz.h"
#include "shell/MainWindow.h"
#include "shell/MessageBoxes.h"
#include "shell/Messages.h"
#include "shell/Product.h"
#include "shell/ProgramState.h"
#include "shell/QtUebersetzung.h"
#include "shell/Texts.h"
#include "shell/WindowTable.h"
#include "sim/DemoBus.h"
#include "sim/SimBus.h"
#include "window/InstrumentWindowFactory.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <memory>

namespace {

// The stored language, so that everything before the start-up dialogs speaks it already.
void SpracheVorab() {
    if (const int sprache = LeseSprache(); sprache != 0)
        LanguageOffset = sprache;
    BusTextOffset = BusTextOffsetFuer(LanguageOffset);
    Fehlerpraefix = TextFor(702) + QLatin1Char(' ');
}

// Without a display the window system cannot start: say how to run the program instead.
bool BildschirmFehlt() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
           qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return false;
#endif
}

} // namespace

int main(int argc, char* argv[]) {
    SpracheVorab();
    if (BildschirmFehlt()) {
        const QString programm = argc > 0 ? QString::fromLocal8Bit(argv[0]) : QStringLiteral("KDXKonfig");
        std::fprintf(stderr, "%s\n", qPrintable(TextFor(542).arg(programm)));
        return 2;
    }

    QApplication app(argc, argv);
    QtUebersetzungLaden();
    InstalliereMeldungsfenster();
    app.setWindowIcon(Programmsymbol());

    EinzelInstanz instanz(EinzelInstanz::Schluessel());
    if (!instanz.Pruefen())
        return 0;

    // The maker's library when one is named, else (or when it does not load) the demo bus.
    std::unique_ptr<LoadedBusLibrary> bibliothek;
    SimBus demobus;
    QString bibliothekPfad = BusBibliothekPfad();
    if (!bibliothekPfad.isEmpty()) {
        bibliothek = std::make_unique<LoadedBusLibrary>();
        QString fehler;
        if (bibliothek->Laden(bibliothekPfad, &fehler)) {
            SetzeBus(bibliothek.get(), bibliothekPfad);
        } else {
            Meldung(fehler, Produktname(), MeldungSymbol::Fehler);
            bibliothek.reset();
            bibliothekPfad.clear();
        }
    }
    if (!BusVorhanden()) {
        BaueDemobus(demobus);
        SetzeBus(&demobus, TextFor(540));
    }

    SetzeFensterFabrik(&NeuesInstrumentFenster);
    StandardtabellenBauen = &StuetzpunkteStandard;

    int ergebnis = 0;
    {
        MDI hauptfenster;
        hauptfenster.SetzeBusanzeige(bibliothekPfad);
        hauptfenster.Laden(instanz);
        ergebnis = app.exec();
    }
    SetzeBus(nullptr, QString());
    return ergebnis;
}
