#pragma once

#include <QString>

// Run-time error kinds: one fixed number and description each, reported as
// Fehlerpraefix, the number, ": " and the description.
namespace Laufzeitfehler {
constexpr int Ueberlauf = 6;               // overflow
constexpr int IndexAusserhalb = 9;         // subscript out of range
constexpr int DivisionDurchNull = 11;      // division by zero
constexpr int Typunvertraeglich = 13;      // type mismatch
constexpr int DateiNichtGefunden = 53;     // file not found
constexpr int EingabeHinterDateiende = 62; // input past end of file
constexpr int PfadZugriffsfehler = 75;     // path/file access error
constexpr int DialogAbgebrochen = 32755;   // cancel of a common dialog, never reported

QString Beschreibung(int nummer);
// Fehlerpraefix, number, ": ", description.
QString Meldungstext(int nummer);
} // namespace Laufzeitfehler
