/*
 * Reads and writes per-user settings as text keyed by application, section and key, opening a
 * fresh QSettings store for each read or write, which writes out when it goes out of scope. The
 * program's own values sit on top: the interface port, port names, the language code and the
 * recent-files list, and it also reads the locale's date order and separator. Port names live
 * under the shared RW_COMPorts application, the other stored values under the product name.
 */
#include "base/Einstellungen.h"

#include "base/Product.h"
#include "base/ProgramState.h"
#include "base/Texts.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSettings>

namespace Einstellungen {

namespace {
// One store per application name: on Windows the user's registry key of the application, elsewhere
// an ini file in the user's config folder.
QSettings Speicher(const QString& anwendung) {
#ifdef Q_OS_WIN
    // On Windows the registry key of the application itself, with no section; the section becomes
    // the group.
    return QSettings(Registrierungspfad(anwendung), QSettings::NativeFormat);
#else
    // Elsewhere an ini file for organization KDX, named after the application.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KDX"), anwendung);
#endif
}
} // namespace

QString Registrierungspfad(const QString& anwendung, const QString& abschnitt) {
    QString pfad = QStringLiteral("HKEY_CURRENT_USER\\Software\\") + anwendung;
    if (!abschnitt.isEmpty())
        pfad += QLatin1Char('\\') + abschnitt;
    return pfad;
}

QString PortnamenAnwendung() {
    return QStringLiteral("RW_COMPorts");
}

QString LeseText(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                 const QString& vorgabe) {
    QSettings s = Speicher(anwendung);
    s.beginGroup(abschnitt);
    const QVariant wert = s.value(schluessel);
    // Only a missing key gives the default; a stored empty text stays empty.
    return wert.isValid() ? wert.toString() : vorgabe;
}

int LeseZahl(const QString& anwendung, const QString& abschnitt, const QString& schluessel, int vorgabe) {
    const QString text = LeseText(anwendung, abschnitt, schluessel, QString()).trimmed();
    bool ok = false;
    // Surrounding blanks are ignored: " 42 " gives 42, while "4x" or an empty text gives the
    // default.
    const int wert = text.toInt(&ok);
    return ok ? wert : vorgabe;
}

void SchreibeText(const QString& anwendung, const QString& abschnitt, const QString& schluessel,
                  const QString& wert) {
    QSettings s = Speicher(anwendung);
    s.beginGroup(abschnitt);
    s.setValue(schluessel, wert);
}

QStringList LeseAbschnitt(const QString& anwendung, const QString& abschnitt) {
    QSettings s = Speicher(anwendung);
    s.beginGroup(abschnitt);
    QStringList werte;
    for (const QString& schluessel : s.childKeys())
        werte << s.value(schluessel).toString();
    return werte;
}

} // namespace Einstellungen

using namespace Einstellungen;

void SpeicherePort() {
    SchreibeText(Produktname(), QStringLiteral("Interface"), QStringLiteral("Port"),
                 QString::number(PortNummer));
}

void SpeicherePortname(int port, const QString& name) {
    // Cut to 50 characters first, then leading blanks removed, so "  COM3" is stored as "COM3".
    static const QRegularExpression fuehrendeLeerzeichen(QStringLiteral("^ +"));
    QString gekuerzt = name.left(50);
    gekuerzt.remove(fuehrendeLeerzeichen);
    SchreibeText(PortnamenAnwendung(), QStringLiteral("Interface"), QStringLiteral("PortName%1").arg(port),
                 gekuerzt);
}

QString LesePortname(int port) {
    return LeseText(PortnamenAnwendung(), QStringLiteral("Interface"), QStringLiteral("PortName%1").arg(port),
                    TextFor(8));
}

void SpeichereSprache() {
    // Any offset other than 1000 or 3000 is stored as ENG, which LeseSprache reads back as 2000.
    const QString code = LanguageOffset == 1000   ? QStringLiteral("DEU")
                         : LanguageOffset == 3000 ? QStringLiteral("CZH")
                                                  : QStringLiteral("ENG");
    SchreibeText(Produktname(), QStringLiteral("International"), QStringLiteral("Language"), code);
}

int LeseSprache() {
    const QString code = LeseText(Produktname(), QStringLiteral("International"), QStringLiteral("Language"),
                                  QStringLiteral("NONE"));
    if (code == QLatin1String("NONE"))
        return 0;
    if (code == QLatin1String("DEU"))
        return 1000;
    if (code == QLatin1String("CZH"))
        return 3000;
    return 2000;
}

void LeseInternationaleEinstellungen() {
    // Order and separator of the user's short date format, e.g. "dd.MM.yyyy" or "M/d/yy".
    const QString muster = QLocale().dateFormat(QLocale::ShortFormat);
    const qsizetype tag = muster.indexOf(u'd');
    const qsizetype monat = muster.indexOf(u'M');
    const qsizetype jahr = muster.indexOf(u'y');
    // Year before month and day gives 2 ("yyyy-MM-dd"), month before day gives 0 ("M/d/yy"),
    // anything else, or a pattern lacking one of the fields, gives 1 ("dd.MM.yyyy").
    DatumFormat = 1;
    if (jahr >= 0 && monat >= 0 && tag >= 0) {
        if (jahr < monat && jahr < tag)
            DatumFormat = 2;
        else if (monat < tag)
            DatumFormat = 0;
    }
    DatumTrenner = QStringLiteral(".");
    // The separator is the first non-letter of the pattern: "/" for "M/d/yy", "." for
    // "dd.MM.yyyy".
    for (const QChar c : muster) {
        if (!c.isLetter()) {
            // A format with a written month ("5 Mar 2012") has only a blank: keep the point.
            if (!c.isSpace())
                DatumTrenner = QString(c);
            break;
        }
    }
}

QStringList LetzteDateien() {
    // An empty or missing first entry means no list, whatever else the section holds.
    if (LeseText(Produktname(), QStringLiteral("Recent Files"), QStringLiteral("RecentFile1"), QString())
            .isEmpty())
        return {};
    return LeseAbschnitt(Produktname(), QStringLiteral("Recent Files"));
}
