// The start-up of the program: the load of the main window.
#include "base/Messages.h"
#include "base/Product.h"
#include "base/ProgramState.h"
#include "base/Texts.h"
#include "base/WindowTable.h"
#include "bus/BusLibrary.h"
#include "bus/CurrentBus.h"
#include "shell/Fensterposition.h"
#include "shell/MainWindowImpl.h"
#include "shell/Programmeinstellungen.h"
#include "widgets/Bilder.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>

namespace {
// Bus libraries older than 2.14 ask for a new installation.
constexpr qint16 MindestBibliotheksversion = 532;
} // namespace

// Settings are read first because their first-run dialogs may pick the language; LanguageOffset
// must be known before BusTextOffset and the texts.
void MDI::Laden() {
    SucheAktiv = false;
    FensterLaedt = false;
    // Called only when it has been set.
    if (StandardtabellenBauen)
        StandardtabellenBauen();

    LeseEinstellungen();
    LeseFensterposition(*this);
    BusTextOffset = BusTextOffsetFuer(LanguageOffset);

    // The version is checked only when a bus library is present.
    if (BusVorhanden() && Bus().GetVersionNumber() < MindestBibliotheksversion)
        Meldung(TextFor(701), Produktname(), MeldungSymbol::Information);

    setWindowTitle(Programmdateiname() == QLatin1String("KDXKonfig_RW") ? Programmdateiname()
                                                                        : Produktname());
    setWindowIcon(Programmsymbol());
    // Position 5 is "search"; other products give it image 7.
    if (Produktname() != QLatin1String("KDXKonfig"))
        Knopf(5)->setIcon(QIcon(Werkzeugbild(7)));

    SchnittstelleBelegt = false;
    Fehlerpraefix = TextFor(702) + QLatin1Char(' ');
    SetzeTexte();
    show();
    // Runs after show() so that the window frame is known when the placement is kept on screen.
    FensterImBildHaltenNachRahmen(*this);

    // Relative paths now resolve against the program's folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    FenstertabelleZuruecksetzen();
    GefundeneGeraete = 0;
    ZeigeLetzteDateien();
}
