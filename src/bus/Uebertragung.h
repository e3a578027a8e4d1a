#pragma once

#include <QtGlobal>

// One KLTransmit to the current bus. The Double and the 32-bit value go in and come back as the
// instrument left them; the library's 16-bit word is never used by the program.
qint16 Uebertrage(int adresse, qint32 code, double& wert, qint32& zahl);

// One KLTransmit to channel kanal (from 1) of the instrument at base address basis, i.e. to
// basis + kanal - 1. A base of 0 or less means the window has no instrument (none was found, or it
// was lost): nothing is sent and the answer is -23, so that no request of a lost instrument's
// window can reach the instrument that answers at the channel's address.
qint16 UebertrageKanal(int basis, int kanal, qint32 code, double& wert, qint32& zahl);
