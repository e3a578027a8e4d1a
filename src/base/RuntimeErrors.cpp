/*
 * Maps the fixed run-time error numbers to descriptions from the text table and builds the
 * reported message from them.
 */
#include "base/RuntimeErrors.h"

#include "base/ProgramState.h"
#include "base/Texts.h"

namespace Laufzeitfehler {

QString Beschreibung(int nummer) {
    switch (nummer) {
    case Ueberlauf:
        return TextFor(433);
    case IndexAusserhalb:
        return TextFor(471);
    case DivisionDurchNull:
        return TextFor(430);
    case Typunvertraeglich:
        return TextFor(580);
    case DateiNichtGefunden:
        return TextFor(581);
    case EingabeHinterDateiende:
        return TextFor(582);
    case PfadZugriffsfehler:
        return TextFor(583);
    case DialogAbgebrochen:
        return TextFor(584);
    // Any other number, including 0 or a negative one, gets the generic text 585.
    default:
        return TextFor(585);
    }
}

QString Meldungstext(int nummer) {
    // Number 53, for example, gives Fehlerpraefix, then "53: " and text 581.
    return Fehlerpraefix + QString::number(nummer) + QStringLiteral(": ") + Beschreibung(nummer);
}

} // namespace Laufzeitfehler
