/*
 * Decides from an identity's top bits whether a scan participant is listed, and builds its list
 * text with the signed address padded to two digits, for example -5 as -05.
 */
#include "bus/SearchEntries.h"

#include "base/Texts.h"

bool IdentitaetGelistet(quint32 id) {
    const bool bits28und29 = (id & 0x30000000u) == 0x30000000u;
    const bool bit30 = (id & 0x40000000u) != 0;
    const bool bits31und28 = (id & 0x90000000u) == 0x90000000u;
    return bits28und29 || bit30 || bits31und28;
}

QString Listentext(int adresse, const QString& typText) {
    const QString nummer = adresse < 0 ? QStringLiteral("-%1").arg(-adresse, 2, 10, QLatin1Char('0'))
                                       : QStringLiteral("%1").arg(adresse, 2, 10, QLatin1Char('0'));
    return TextFor(2) + QLatin1Char(' ') + nummer + QLatin1Char(' ') + typText;
}
