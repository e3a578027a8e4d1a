#pragma once

#include <QString>
#include <functional>

// Program-wide state shared by the main window, the dialogs and the instrument windows.
extern bool Erststart;           // language or interface dialog shown because nothing was stored
extern int PortNummer;           // configured serial port, 0 = none
extern bool SchnittstelleBelegt; // the interface is in use
extern bool SucheAktiv;          // the search dialog is open
extern bool FensterLaedt;        // an instrument window runs its load sequence
extern bool ProgrammSchliesst;   // the main window's closing runs (until it ends or is cancelled): the
                                 // windows' edits were asked about, their boxes check nothing more
extern QString Fehlerpraefix;    // text 702 and a blank, put before every error number
extern int GefundeneGeraete;     // instruments listed by the last search, or its negative status
extern int DatumFormat;          // 0 month-day-year, 1 day-month-year, 2 year-month-day
extern QString DatumTrenner;     // date separator
extern QString EditText;         // value handed into and out of the value entry dialog

// Start-up step 2: builds the standard sensor tables. app/ sets it; the shell knows no curves.
extern std::function<void()> StandardtabellenBauen;
