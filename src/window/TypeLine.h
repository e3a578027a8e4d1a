#pragma once

#include <QString>

// The type line of the instrument window: type, " #", the identity as eight hexadecimal digits,
// " V", major, ".", minor of the firmware version (given x 10). Without the identity part when
// ohneKennung is set (the NPXKonfig variant).
QString Typzeile(const QString& typ, qint32 geraeteId, double version, bool ohneKennung);
