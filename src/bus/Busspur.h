#pragma once

#include "bus/Busmitschnitt.h"

#include <QString>

class BusLibrary;

// KDX_BUS_TRACE=<path> in the environment: every call of the bus library goes to that file as a
// line of the bus monitor's CSV (header row first), from the first call on and flushed per line,
// so that a support case keeps everything up to a crash.

// Opens the file the environment names, once per run (the first library set); a file that cannot
// be written is said once in a message and the program runs on without it.
void BusspurStarten();
bool BusspurLaeuft();
// Writes the call; bibliothek is the library itself (not the recording one), asked on the calling
// thread for the text of a failure's status.
void BusspurSchreiben(const BusAufrufEintrag& eintrag, BusLibrary& bibliothek);
// Closes the file; the next BusspurStarten reads the environment again (tests).
void BusspurBeenden();
