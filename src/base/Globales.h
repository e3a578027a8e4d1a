#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Small conversions shared by the pages.

// value with the given decimals (0, 2, 3, 4, 5; any other count gives one) and the user's
// decimal separator, no thousands separators.
QString FormatNachkomma(double value, int decimals);
// Date as dd, mm, yyyy in the order of DatumFormat, joined with DatumTrenner.
QString FormatDatum(const QDate& date);
// Zero-terminated Windows-1252 bytes from index 0, at most 255 characters.
QString BytesZuText(const quint8* buffer, int size);
QString BytesZuText(const QByteArray& buffer);
// Marker of an absent field in files.
constexpr double FehlendesFeld = -123456.0;
// A number written with a point, whatever the user's locale.
double TextZuZahl(const QString& text);
// Waits the given seconds on the program clock.
void Warte(float seconds);

// Day-count dates: whole days since 30 December 1899, the fraction the time of day.
double DatumZuTagen(const QDateTime& dateTime);
QDateTime TageZuDatum(double days);

// A number typed by the user, in the user's locale only: no group separators, and no point where
// the locale's decimal separator is a comma (a German "1.500" is refused, not read as 1.5).
// Sets ok.
double ZahlAusEingabe(const QString& text, bool* ok);
