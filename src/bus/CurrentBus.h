#pragma once

#include <QString>

class BusLibrary;

// The one bus library the program talks to (the loaded maker's library or the demo bus).
BusLibrary& Bus();
bool BusVorhanden();
// Does not take ownership.
void SetzeBus(BusLibrary* bus, const QString& beschreibung);
// What the user sees of the bus in use, e.g. "demo bus" or the library's file path.
QString BusBeschreibung();
