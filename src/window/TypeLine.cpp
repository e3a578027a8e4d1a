/*
 * Builds the window's type line. A version of 23 splits into major 2 and minor 3, giving "V2.3",
 * and an ID of 255 prints as "#000000FF".
 */
#include "window/TypeLine.h"

#include <cmath>

QString Typzeile(const QString& typ, qint32 geraeteId, double version, bool ohneKennung) {
    const double major = std::trunc(version / 10.0);
    const double minor = version - 10.0 * major;
    QString zeile = typ;
    if (!ohneKennung)
        zeile += QStringLiteral(" #") +
                 QStringLiteral("%1").arg(static_cast<quint32>(geraeteId), 8, 16, QLatin1Char('0')).toUpper();
    zeile += QStringLiteral(" V") + QString::number(major, 'g', 10) + QLatin1Char('.') +
             QString::number(minor, 'g', 10);
    return zeile;
}
