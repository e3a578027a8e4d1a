#pragma once

#include <QString>

class BusLibrary;

// The one bus library the program talks to (the loaded maker's library or the demo bus). With the
// bus thread (bus/BusFaden.h, the default) this is the stand-in that makes every call on that thread.
BusLibrary& Bus();
bool BusVorhanden();
// Does not take ownership. Starts the bus thread for the library when the settings ask for it
// (BusFadenEingestellt) and ends the previous one after its last call.
void SetzeBus(BusLibrary* bus, const QString& beschreibung);
// The same with the choice given (tests of both ways, the benchmark).
void SetzeBus(BusLibrary* bus, const QString& beschreibung, bool mitFaden);
// Counts the changes of the library (SetzeBus): what was learnt from one library is not taken
// for the next.
int BusStand();
// What the user sees of the bus in use, e.g. "demo bus" or the library's file path.
QString BusBeschreibung();
