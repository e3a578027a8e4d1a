/*
 * Defines the shared program state with its start values, among them day-month-year dates joined
 * by a point.
 */
#include "base/ProgramState.h"

bool Erststart = false;
int PortNummer = 0;
bool SchnittstelleBelegt = false;
bool SucheAktiv = false;
bool FensterLaedt = false;
bool ProgrammSchliesst = false;
QString Fehlerpraefix = QStringLiteral("Error ");
int GefundeneGeraete = 0;
int DatumFormat = 1;
QString DatumTrenner = QStringLiteral(".");
QString EditText;
std::function<void()> StandardtabellenBauen;
