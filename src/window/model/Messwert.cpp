/*
 * Picks the text by status first, then by value, then formats; a warning status still shows the
 * measured value.
 */
#include "window/model/Messwert.h"

#include "base/Globales.h"
#include "base/ProgramState.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/RequestCodes.h"

QString MesswertText(qint16 status, double wert, qint32 stellen, const QString& einheit) {
    if (status < 0 && status != Status::WertMitWarnung)
        return Fehlerpraefix + QString::number(status);
    if (wert > HoechsterMesswert)
        return FehlerwertText(wert);
    return FormatNachkomma(wert, stellen) + QLatin1Char(' ') + einheit;
}
