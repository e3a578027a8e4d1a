#include "shell/Programmeinstellungen.h"

#include "base/Einstellungen.h"
#include "base/Product.h"
#include "base/ProgramState.h"
#include "base/Texts.h"
#include "search/frm_ConfigCom.h"
#include "shell/QtUebersetzung.h"
#include "shell/frm_ConfigSprache.h"

namespace {
constexpr int ErsterPort = 1;
constexpr int LetzterPort = 255;
} // namespace

void LeseEinstellungen() {
    LeseInternationaleEinstellungen();

    const int sprache = LeseSprache();
    if (sprache == 0) {
        LanguageOffset = 2000;
        Erststart = true;
        frm_ConfigSprache dialog;
        dialog.exec();
        Erststart = false;
    } else {
        LanguageOffset = sprache;
    }
    // Messages of the first-run interface dialog already speak the chosen language.
    Fehlerpraefix = TextFor(702) + QLatin1Char(' ');
    QtUebersetzungLaden();

    const int port =
        Einstellungen::LeseZahl(Produktname(), QStringLiteral("Interface"), QStringLiteral("Port"), 0);
    // A port number no interface can have counts as not set.
    if (port >= ErsterPort && port <= LetzterPort) {
        PortNummer = port;
    } else {
        Erststart = true;
        frm_ConfigCom dialog;
        dialog.exec(); // its OK stores the port and clears Erststart
    }
}
