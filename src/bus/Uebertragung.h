#pragma once

#include <QtGlobal>

// One KLTransmit to the current bus. The Double and the 32-bit value go in and come back as the
// instrument left them; the library's 16-bit word is never used by the program.
qint16 Uebertrage(int adresse, qint32 code, double& wert, qint32& zahl);
