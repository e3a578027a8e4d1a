#pragma once

#include <QString>

// objectName of element k of a control array, e.g. "chk_AlarmAn(2)".
inline QString Feldelement(const char* array, int k) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(k);
}
