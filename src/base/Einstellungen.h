#pragma once

#include <QString>
#include <QStringList>

// The per-user settings store: application, section, key, text value.
// The product name is one application; "RW_COMPorts" holds the port names of every build.
namespace Einstellungen {

QString PortnamenAnwendung(); // "RW_COMPorts"

// Where an application's section lives in the Windows registry (the store there):
// HKEY_CURRENT_USER\Software\<application>\<section>, the application's own key without a section.
QString Registrierungspfad(const QString& anwendung, const QString& abschnitt = QString());

QString LeseText(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                 const QString& vorgabe);
// A missing key, or stored text that is not a number, gives the default.
int LeseZahl(const QString& anwendung, const QString& abschnitt, const QString& schluessel, int vorgabe);
void SchreibeText(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                  const QString& wert);
// The values of a section in the order the store lists them.
QStringList LeseAbschnitt(const QString& anwendung, const QString& abschnitt);

} // namespace Einstellungen

// Operations on the program's own keys.
void SpeicherePort();
void SpeicherePortname(int port, const QString& name);
QString LesePortname(int port);
void SpeichereSprache();
// Stored language as offset: "DEU" 1000, "ENG" 2000, "CZH" 3000, other text 2000, nothing 0.
int LeseSprache();
// DatumFormat and DatumTrenner from the user's locale.
void LeseInternationaleEinstellungen();
// The recent files, newest first (empty when RecentFile1 is missing or empty).
QStringList LetzteDateien();
