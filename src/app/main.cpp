#include "base/Einstellungen.h"
#include "base/Messages.h"
#include "base/Product.h"
#include "base/ProgramState.h"
#include "base/Texts.h"
#include "base/WindowTable.h"
#include "bus/BibliotheksWahl.h"
#include "bus/BusChoice.h"
#include "bus/BusLibrary.h"
#include "bus/CurrentBus.h"
#include "curves/resistance/model/Konstanten.h"
#include "shell/EinzelInstanz.h"
#include "shell/MainWindow.h"
#include "shell/QtUebersetzung.h"
#include "shell/Startmessung.h"
#include "sim/DemoBus.h"
#include "sim/SimBus.h"
#include "widgets/Bilder.h"
#include "widgets/MessageBoxes.h"
#include "window/InstrumentWindowFactory.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>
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

// While the bus library's bridge takes longer than half a second to answer its handshake (the
// first start under wine prepares its prefix), a small window says that the library is starting.
class StartAnzeige {
public:
    StartAnzeige() {
        zeitgeber.setSingleShot(true);
        QObject::connect(&zeitgeber, &QTimer::timeout, [this] {
            fenster = std::make_unique<QProgressDialog>(TextFor(539), QString(), 0, 0);
            fenster->setWindowTitle(Produktname());
            fenster->setMinimumDuration(0);
            fenster->show();
        });
        zeitgeber.start(500);
    }

private:
    QTimer zeitgeber;
    std::unique_ptr<QProgressDialog> fenster;
};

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
    std::unique_ptr<BusLibrary> bibliothek;
    SimBus demobus;
    QString busanzeige;
    if (const QString pfad = BusBibliothekPfad(); !pfad.isEmpty()) {
        const BusPlan plan = PlaneBus(pfad);
        QString fehler;
        bibliothek = LadeBus(pfad, plan, &fehler);
        if (bibliothek) {
            SetzeBus(bibliothek.get(), pfad);
            StartAnzeige anzeige;
            if (!BusStarten(*bibliothek, &fehler)) {
                SetzeBus(nullptr, QString());
                bibliothek.reset();
            }
        }
        if (bibliothek)
            busanzeige = BusAnzeige(pfad, plan.art);
        else
            Meldung(fehler, Produktname(), MeldungSymbol::Fehler);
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
        hauptfenster.SetzeBusanzeige(busanzeige);
        hauptfenster.Laden(instanz);
        StartmessungEinrichten(hauptfenster);
        ergebnis = app.exec();
    }
    SetzeBus(nullptr, QString());
    return ergebnis;
}
