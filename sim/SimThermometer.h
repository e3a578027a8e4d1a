#pragma once

#include "sim/SimInstrument.h"

#include <QDateTime>

// A resistance thermometer's user curve in the parameter memory: 50 points on the standard grid,
// ohmAbove Ohm above Pt100 (high word first), the count in parameter 20, the date of the last
// change in 17 (minutes) and 18 (days since 1 January 2000). Parameters 20..221 are write
// protected, and a write into them after the write-enable word sets the date to the program
// clock's now.
void PutUserCurve(SimInstrument& instrument, double ohmAbove, const QDateTime& changed);
