#pragma once

#include "bus/Busmitschnitt.h"

#include <QLocale>
#include <QString>
#include <QStringList>

// The texts of a recorded bus call: the monitor's columns on screen (numbers in the locale) and
// the lines of its CSV files (numbers with a point). Formatted only when shown or written.
namespace Mitschnittspalte {
enum : int {
    Nummer,
    Zeit,    // ms since program start
    Uhrzeit, // wall clock
    Dauer,   // ms
    Fenster, // the window's caption
    Adresse,
    Funktion,
    Code,     // request code
    Name,     // its name
    Ein,      // arguments in
    Aus,      // arguments out
    Ergebnis, // the status (or nothing for a function that answers a value)
    Statustext,
    Anzahl
};
}

// A call that answered a failure (a negative status).
bool IstFehlschlag(const BusAufruf& aufruf);
// The status whose library text belongs in the status-text column, if the call has one.
bool BrauchtStatustext(const BusAufruf& aufruf);

QString MitschnittFeld(const BusAufrufEintrag& eintrag, int spalte, const QString& statustext,
                       const QLocale& locale);

// The header row and one line of a CSV file: comma separated, fields with a comma, a quote, a
// line break or blanks at an end in double quotes; no line end.
QString MitschnittCsvKopf();
QString MitschnittCsvZeile(const BusAufrufEintrag& eintrag, const QString& statustext);
// Reads one line back into its fields (the monitor's own files; tests).
QStringList CsvFelderLesen(const QString& zeile);
