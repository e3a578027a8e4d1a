#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

// The calibration history of pH and conductivity meters: what a record's words show, the
// calibration interval a user may type, and the copied text. Numbers follow the user's locale.
namespace Kalibrierung {

// Record i uses the parameters 3 + 8(i - 1) to 10 + 8(i - 1); from record 32 on they would reach
// 256, where a read becomes a write.
constexpr int HoechsteAnzahl = 31;
// The first of the eight parameters of record i (from 1), less one.
constexpr int Basis(int i) {
    return 2 + 8 * (i - 1);
}
// Longest calibration interval in days.
constexpr int HoechstesIntervall(bool leitfaehigkeit) {
    return leitfaehigkeit ? 730 : 365;
}

// Cell texts of the pH columns: asymmetry in 1/20 mV (words above 16000 are negative), a slope in
// -1/1000 mV/pH, the rating in percent.
QString Asymmetrie(quint16 v);
QString Steilheit(quint16 v);
QString Bewertung(quint16 v);
// Cell texts of the conductivity columns: the cell constant by its range code 0..3 and the
// calibration value by its range code 0..7; any other code gives an empty cell.
QString Zellkonstante(quint16 bereich, quint16 roh);
QString Kalibrierwert(quint16 roh, quint16 bereich);
// A calibration date: the short date, then the time when it is not midnight.
QString Datum(double tage);

// The eight words of a record as read; a field whose read failed is missing.
using Felder = std::array<std::optional<quint16>, 8>;
// The cells of grid row i (from 1): number, date, and the four (pH) or two (conductivity) value
// columns. A field that was not read shows "---"; so does the date when one of its words or the
// conversion failed (datum missing).
QStringList Zeile(int i, bool leitfaehigkeit, const Felder& felder, std::optional<double> datum);

// The typed interval when it is a whole number from 0 to the longest interval.
std::optional<qint32> Intervall(const QString& text, bool leitfaehigkeit);

// The copied text: every cell followed by a TAB, every row by CR LF.
QString Kopiertext(const QList<QStringList>& zeilen);

// The value a cell shows (the number before its unit; µS/cm and mS/cm both as µS/cm), or nothing
// for an empty cell or "---".
std::optional<double> Zellwert(const QString& text);

// The history chart beside the grid: the value columns it charts (pH: asymmetry and both
// slopes; conductivity: cell constant and calibration value).
QVector<int> Verlaufsspalten(bool leitfaehigkeit);

// One series per charted column, from what the grid shows: x the days since the earliest date
// shown, y the cell's value (Zellwert). A row without a valid date, and a cell without a value
// ("---", empty), give no point. Points in date order; equal dates keep the row order.
struct Verlauf {
    double erstesDatum = 0.0; // the day count at x = 0
    QVector<QVector<QPointF>> reihen;
};
Verlauf Verlaufsreihen(const QList<QStringList>& zeilen, const QVector<std::optional<double>>& daten,
                       const QVector<int>& spalten);

} // namespace Kalibrierung
