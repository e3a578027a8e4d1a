#pragma once

#include <QtGlobal>

// Opens the serial port for the bus: first speed and mode, and the fallback speed when the
// interface answers the speed probe with -32. Returns the opening's status (bit 0x8000 = failed).
qint16 OeffneSchnittstelle(int port);
