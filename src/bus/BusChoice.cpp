/*
 * Picks the bus library path: a non-blank KDX_BUS_LIBRARY environment variable wins, otherwise the
 * trimmed product setting Interface/BusLibrary, which defaults to empty.
 */
#include "bus/BusChoice.h"

#include "base/Einstellungen.h"
#include "base/Product.h"

QString BusBibliothekPfad() {
    const QString umgebung = qEnvironmentVariable("KDX_BUS_LIBRARY").trimmed();
    if (!umgebung.isEmpty())
        return umgebung;
    return Einstellungen::LeseText(Produktname(), QStringLiteral("Interface"), QStringLiteral("BusLibrary"),
                                   QString())
        .trimmed();
}
